#include "area/picture/area_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "area/picture/cell_image.hpp"
#include "area/picture/contour_lines.hpp"
#include "area/picture/picture_geometry.hpp"
#include "core/maidenhead.hpp"
#include "core/numeric.hpp"
#include "host/drawing.hpp"
#include "prediction/signal_units.hpp"

namespace quorix {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;
constexpr double kTitleHeight = 40;

// How the lines and texts lie over the cells, which may be of any colour.
constexpr double kBorderAlpha = 0.55;     // borders: thin and dark, the cells show through
constexpr double kCoastHaloAlpha = 0.75;  // a light halo under every coast
constexpr double kTextHaloAlpha = 0.85;
constexpr double kPlateGridAlpha = 0.35;
constexpr double kRangeRingAlpha = 0.8;
constexpr double kAzimuthalGridAlpha = 0.5;
constexpr double kTerminatorAlpha = 0.9;

// The azimuthal map needs no round clip (slow in cairo): everything it
// projects lies inside the disc, and the cell image is clear outside it.
void clipToMap(Drawing& d, const PictureLayout& l) {
  d.rectangle(l.mapLeft, l.mapTop, l.mapWidth, l.mapHeight);
  d.clip();
}

// A line through places, cut where the projection jumps.
void tracePlaces(Drawing& d, const PictureLayout& l, const MapProjection& proj,
                 const std::vector<std::pair<double, double>>& places) {
  bool open = false;
  PlanePoint last{};
  for (const auto& [lat, lon] : places) {
    const PlanePoint p = proj.forward(lat, lon);
    const PlanePoint px = toPixel(l, proj, p);
    if (open && !proj.jumps(last, p)) {
      d.lineTo(px.x, px.y);
    } else {
      d.moveTo(px.x, px.y);
    }
    open = true;
    last = p;
  }
}

// WORLD.ALL's lines of the given layers as one path.
void traceWorld(Drawing& d, const PictureLayout& l, const MapProjection& proj, std::span<const WorldRecord> world,
                std::initializer_list<int> layers) {
  std::vector<std::pair<double, double>> line;
  bool wanted = false;
  const auto flush = [&] {
    if (wanted && line.size() > 1) tracePlaces(d, l, proj, line);
    line.clear();
  };
  for (const WorldRecord& rec : world) {
    if (rec.code >= 1000) {
      flush();
      const int layer = rec.code / 1000;
      wanted = std::find(layers.begin(), layers.end(), layer) != layers.end();
    }
    line.emplace_back(rec.lat / 60.0, rec.lon / 60.0);
  }
  flush();
}

void drawOutlines(Drawing& d, const AreaPictureInput& in, const PictureLayout& l, const MapProjection& proj) {
  d.lineJoin(Join::bevel);  // round joins on 20,000 points cost more than they show
  // Borders: thin and dark.
  traceWorld(d, l, proj, in.world, {2});
  d.colour(colours::ink, kBorderAlpha);
  d.lineWidth(0.7);
  d.stroke();
  // Coasts and lakes: a light halo under a dark line reads on every class colour.
  traceWorld(d, l, proj, in.world, {1, 5, 6});
  d.colour(colours::white, kCoastHaloAlpha);
  d.lineWidth(2.2);
  d.strokePreserve();
  d.colour(colours::coastInk);
  d.lineWidth(0.9);
  d.stroke();
}

void showText(Drawing& d, double x, double y, const std::string& text, double size, bool bold = false,
              double alignX = 0.0) {
  d.font(size, bold ? Weight::bold : Weight::normal);
  d.text(x - alignX * d.advance(text), y, text);
}

// Bold text at most maxWidth wide: the size given, or smaller to fit.
void fittedText(Drawing& d, double x, double y, double maxWidth, const std::string& text, double size) {
  d.font(size, Weight::bold);
  const double width = d.advance(text);
  if (width > maxWidth) size *= maxWidth / width;
  showText(d, x, y, text, size, true);
}

// Text with a light halo so it reads over the cells.
void haloText(Drawing& d, double x, double y, const std::string& text, double size, double alignX) {
  d.font(size, Weight::bold);
  d.textPath(x - alignX * d.advance(text), y, text);
  d.colour(colours::white, kTextHaloAlpha);
  d.lineWidth(3);
  d.strokePreserve();
  d.colour(colours::ink);
  d.fill();
}

// "60N", "30W", "0" and "180" of a grid line.
std::string degreeLabel(int degrees, char positive, char negative) {
  if (degrees == 0 || degrees == 180 || degrees == -180) return std::to_string(std::abs(degrees));
  return std::to_string(std::abs(degrees)) + (degrees > 0 ? positive : negative);
}

// The graticule every 30 degrees, meridians at whole multiples of 30 east
// of Greenwich (not of home), labelled along the left and bottom edges.
void drawPlateGrid(Drawing& d, const PictureLayout& l, const MapProjection& proj) {
  for (int lat = -60; lat <= 60; lat += 30) {
    const PlanePoint a = toPixel(l, proj, {-180, static_cast<double>(lat)});
    const PlanePoint b = toPixel(l, proj, {180, static_cast<double>(lat)});
    d.moveTo(a.x, a.y);
    d.lineTo(b.x, b.y);
  }
  std::vector<std::pair<int, double>> meridians;  // longitude, plane x
  for (int lon = -180; lon < 180; lon += 30) {
    const double x = proj.forward(0.0, lon).x;
    if (std::fabs(x) > 179.5) continue;  // on the map's edge
    meridians.emplace_back(lon, x);
    const PlanePoint a = toPixel(l, proj, {x, 90});
    const PlanePoint b = toPixel(l, proj, {x, -90});
    d.moveTo(a.x, a.y);
    d.lineTo(b.x, b.y);
  }
  d.colour(colours::white, kPlateGridAlpha);
  d.lineWidth(0.6);
  d.stroke();
  for (int lat = -60; lat <= 60; lat += 30) {
    const PlanePoint a = toPixel(l, proj, {-180, static_cast<double>(lat)});
    haloText(d, a.x + 4, a.y - 3, degreeLabel(lat, 'N', 'S'), 10, 0);
  }
  for (const auto& [lon, x] : meridians) {
    const PlanePoint b = toPixel(l, proj, {x, -90});
    haloText(d, b.x + 3, b.y - 5, degreeLabel(lon, 'E', 'W'), 10, 0);
  }
}

// Range rings from home every 5,000 km on the plate: the places at that
// great-circle range on every bearing, cut where the map's edge cuts them.
void drawPlateRangeRings(Drawing& d, const PictureLayout& l, const MapProjection& proj, Location home) {
  for (int km = 5000; km < 20000; km += 5000) {
    std::vector<std::pair<double, double>> ring;
    for (int deg = 0; deg <= 360; deg += 2) {
      const Location p = placeAtRange(home, deg, km);
      ring.emplace_back(static_cast<double>(p.lat), static_cast<double>(p.lon));
    }
    tracePlaces(d, l, proj, ring);
  }
  d.dash({2.0, 3.0});
  d.colour(colours::white, kRangeRingAlpha);
  d.lineWidth(1.0);
  d.stroke();
  d.solid();
  for (int km = 5000; km < 20000; km += 5000) {
    const Location p = placeAtRange(home, 165, km);  // south of home, off the dense lands of the north
    const PlanePoint px = picturePoint(l, proj, static_cast<double>(p.lat), static_cast<double>(p.lon));
    haloText(d, px.x + 3, px.y - 3, std::to_string(km) + " km", 10, 0);
  }
}

// The MUF's isolines every 5 MHz, each level labelled where there is room.
void drawMufContours(Drawing& d, const AreaPictureInput& in, const PictureLayout& l, const MapProjection& proj) {
  std::vector<float> values;
  values.reserve(in.result.points.size());
  for (const AreaPoint& p : in.result.points) values.push_back(p.predicted ? p.Fmuf : NAN);
  const AreaGrid& g = in.job.grid;
  const bool world = g.cols() > 1 && std::fabs(static_cast<double>(g.lons.back() - g.lons.front()) +
                                               static_cast<double>(g.lons[1] - g.lons[0]) - 360.0) < 1e-3;
  const std::vector<ContourSegment> segments = contourSegments(g, values, kMufContourStep, kMufContourStep, world);
  // Each segment is straight in latitude and longitude; drawn in steps of
  // half a degree it stays so on both projections (and a step the
  // projection tears at the antipode or the edge is cut).
  std::vector<std::pair<double, double>> places;
  for (const ContourSegment& sg : segments) {
    const int steps = std::max(
        1, static_cast<int>(std::ceil(std::max(std::fabs(sg.lat2 - sg.lat1), std::fabs(sg.lon2 - sg.lon1)) / 0.5)));
    places.clear();
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      places.emplace_back(sg.lat1 + (sg.lat2 - sg.lat1) * t, sg.lon1 + (sg.lon2 - sg.lon1) * t);
    }
    tracePlaces(d, l, proj, places);
  }
  d.colour(colourOfRgb(kMufContourRgb));
  d.lineWidth(2.0);
  d.stroke();
  std::vector<PlanePoint> labels;
  for (std::size_t i = 0; i < segments.size(); i += 7) {
    const ContourSegment& sg = segments[i];
    const PlanePoint px = picturePoint(l, proj, (sg.lat1 + sg.lat2) / 2, (sg.lon1 + sg.lon2) / 2);
    const bool crowded = std::any_of(labels.begin(), labels.end(),
                                     [&](PlanePoint o) { return std::hypot(o.x - px.x, o.y - px.y) < 160; });
    if (crowded) continue;
    labels.push_back(px);
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(sg.level));
    haloText(d, px.x, px.y + 4, text, 11, 0.5);
  }
}

// Range rings every 5,000 km and the bearings every 30 degrees from home.
void drawAzimuthalGrid(Drawing& d, const PictureLayout& l) {
  const double cx = l.mapLeft + l.mapWidth / 2, cy = l.mapTop + l.mapHeight / 2, rim = l.mapWidth / 2;
  const double pxPerKm = rim / (kPi * kRadiusOfEarthKm);  // the rings lie where range_km says
  for (int km = 5000; km < 20000; km += 5000) {
    d.newSubPath();
    d.arc(cx, cy, km * pxPerKm, 0, 2 * kPi);
  }
  for (int deg = 0; deg < 360; deg += 30) {
    d.moveTo(cx, cy);
    d.lineTo(cx + rim * std::sin(deg * kRad), cy - rim * std::cos(deg * kRad));
  }
  d.colour(colours::white, kAzimuthalGridAlpha);
  d.lineWidth(0.8);
  d.stroke();
  for (int km = 5000; km < 20000; km += 5000) {
    const double r = km * pxPerKm;
    haloText(d, cx + r * std::sin(15 * kRad) + 3, cy - r * std::cos(15 * kRad), std::to_string(km) + " km", 11, 0);
  }
}

// The compass rose round the rim: a tick every 10 degrees, the eight
// points of the compass outside it.
void drawCompassRose(Drawing& d, const PictureLayout& l) {
  const double cx = l.mapLeft + l.mapWidth / 2, cy = l.mapTop + l.mapHeight / 2, rim = l.mapWidth / 2;
  d.newPath();
  d.arc(cx, cy, rim, 0, 2 * kPi);
  d.colour(colours::frameInk);
  d.lineWidth(1.5);
  d.stroke();
  for (int deg = 0; deg < 360; deg += 10) {
    const double len = deg % 90 == 0 ? 12 : deg % 30 == 0 ? 8 : 5;
    const double s = std::sin(deg * kRad), c = std::cos(deg * kRad);
    d.moveTo(cx + rim * s, cy - rim * c);
    d.lineTo(cx + (rim + len) * s, cy - (rim + len) * c);
  }
  d.lineWidth(1.0);
  d.stroke();
  static const std::array<const char*, 8> kPoints = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  for (int i = 0; i < 8; ++i) {
    const double deg = i * 45.0;
    const double s = std::sin(deg * kRad), c = std::cos(deg * kRad);
    const double r = rim + 24;
    d.colour(colours::ink);
    showText(d, cx + r * s, cy - r * c + 5, kPoints[static_cast<std::size_t>(i)], i % 2 == 0 ? 15 : 12, i % 2 == 0,
             0.5);
  }
}

// The terminator: the great circle 90 degrees from the sub-solar point,
// dashed so it never reads as a coast.
void drawTerminatorLine(Drawing& d, const AreaJob& job, const PictureLayout& l, const MapProjection& proj) {
  const Vector3 s = subSolarPoint(job);
  // Two unit vectors at right angles to the sun's and to each other.
  Vector3 a = std::fabs(s.z) < 0.9 ? Vector3{-s.y, s.x, 0} : Vector3{0, -s.z, s.y};
  const double na = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  a = {a.x / na, a.y / na, a.z / na};
  const Vector3 b{s.y * a.z - s.z * a.y, s.z * a.x - s.x * a.z, s.x * a.y - s.y * a.x};
  std::vector<std::pair<double, double>> places;
  for (int i = 0; i <= 720; ++i) {
    const double t = i * kPi / 360.0;
    const Vector3 p{std::cos(t) * a.x + std::sin(t) * b.x, std::cos(t) * a.y + std::sin(t) * b.y,
                    std::cos(t) * a.z + std::sin(t) * b.z};
    places.emplace_back(std::asin(std::clamp(p.z, -1.0, 1.0)) / kRad, std::atan2(p.y, p.x) / kRad);
  }
  tracePlaces(d, l, proj, places);
  d.dash({6.0, 4.0});
  d.colour(colours::white, kTerminatorAlpha);
  d.lineWidth(1.4);
  d.stroke();
  d.solid();
}

void drawHome(Drawing& d, const PictureLayout& l, const MapProjection& proj, Location home) {
  const PlanePoint p = picturePoint(l, proj, static_cast<double>(home.lat), static_cast<double>(home.lon));
  d.newPath();
  d.arc(p.x, p.y, 6, 0, 2 * kPi);
  d.colour(colours::white);
  d.lineWidth(2.5);
  d.strokePreserve();
  d.colour(colourOfRgb(kHomeMarkerRgb));
  d.fill();
}

std::string legendCaption(const AreaJob& job, AreaQuantity q, int band) {
  char buf[160];
  switch (q) {
    case AreaQuantity::signal:
      std::snprintf(buf, sizeof buf, "Received power at %g MHz:", static_cast<double>(job.bands[static_cast<std::size_t>(band)].frequency));
      return buf;
    case AreaQuantity::muf: return "MUF:";
    case AreaQuantity::luf: return "LUF:";
    case AreaQuantity::hops: return "Hops:";
    case AreaQuantity::snr:
      std::snprintf(buf, sizeof buf,
                    "SNR at %g MHz:", static_cast<double>(job.bands[static_cast<std::size_t>(band)].frequency));
      return buf;
    case AreaQuantity::smeter:
      std::snprintf(buf, sizeof buf,
                    "S-meter at %g MHz:", static_cast<double>(job.bands[static_cast<std::size_t>(band)].frequency));
      return buf;
  }
  return {};
}

// The line under a per-band legend that says what the numbers are.
std::string legendUnitLine(const AreaJob& job, AreaQuantity q) {
  switch (q) {
    case AreaQuantity::signal: return std::string("power in ") + kPrcvUnitText;
    case AreaQuantity::smeter: return "S9 = -73 dBm (50 \u00b5V across 50 \u03a9), 6 dB per S-unit";
    case AreaQuantity::snr:
      if (!job.signals) return {};
      return "SNR against " + modeLegend(job.signals->rule.mode) + ", " + noiseSettingName(job.signals->rule.noise) +
             " noise (atmospheric noise not counted)";
    default: return {};
  }
}

constexpr double kLegendCaptionWidth = 230;

// The signal's legend has one slot more than its classes: the marginal hatch.
int legendSlots(AreaQuantity q) { return areaClassCount(q) + (perBand(q) ? 1 : 0); }

// The class whose colour the marginal slot is hatched in: one a band open there would have.
int marginalSwatchClass(AreaQuantity q) {
  switch (q) {
    case AreaQuantity::snr: return kSnrFirstOpen + 1;
    case AreaQuantity::smeter: return 6;
    default: return kSignalFirstOpen + 2;
  }
}

double legendSlotWidth(const PictureLayout& l, AreaQuantity q) {
  return (l.width - 20 - kLegendCaptionWidth) / legendSlots(q);
}

// A legend swatch, hatched as a marginal cell when asked.
void drawSwatch(Drawing& d, PlanePoint centre, double w, Colour colour, bool hatched) {
  d.rectangle(centre.x - w / 2, centre.y - 8, w, 16);
  d.colour(colour);
  d.fillPreserve();
  if (hatched) {
    d.save();
    d.clipPreserve();
    for (double x = centre.x - w / 2 - 16; x < centre.x + w / 2; x += kMarginalHatchPeriod) {
      d.moveTo(x, centre.y + 8);
      d.lineTo(x + 16, centre.y - 8);
    }
    d.colour(marginalHatchColour(colour));
    d.lineWidth(2.0 / std::numbers::sqrt2);
    d.stroke();
    d.restore();
    d.rectangle(centre.x - w / 2, centre.y - 8, w, 16);
  }
  d.colour(colours::softInk);
  d.lineWidth(0.8);
  d.stroke();
}

void drawLegend(Drawing& d, const AreaPictureInput& in, const PictureLayout& l) {
  d.colour(colours::ink);
  showText(d, 12, l.legendTop + 24, legendCaption(in.job, in.quantity, in.band), 13, true);
  std::vector<std::string> labels = areaClassLabels(in.quantity);
  if (perBand(in.quantity)) labels.emplace_back("marginal");
  const double w = legendSlotWidth(l, in.quantity) - 8;
  for (int c = 0; c < legendSlots(in.quantity); ++c) {
    const PlanePoint centre = legendSwatchCentre(l, in.quantity, c);
    const bool hatched = c == areaClassCount(in.quantity);  // the signal's marginal slot
    drawSwatch(d, centre, w, classColour(in.quantity, hatched ? marginalSwatchClass(in.quantity) : c), hatched);
    d.colour(colours::ink);
    showText(d, centre.x, centre.y + 26, labels[static_cast<std::size_t>(c)], 11, false, 0.5);
  }
  d.colour(colours::captionInk);
  showText(d, 12, l.legendTop + 44, "shaded: night; dashed: terminator", 11);
  if (perBand(in.quantity)) {
    showText(d, 12, l.legendTop + 60,
        in.job.hopRule == HopRule::betterOfTwo ? "signal: the better of n and n+1 hops" : "signal: the path's hops",
        11);
    showText(d, kLegendCaptionWidth + 10, l.legendTop + 76, legendUnitLine(in.job, in.quantity), 11);
    showText(d, kLegendCaptionWidth + 10, l.legendTop + 60,
             "marginal: open only by the 1.2 x MUF or 0.8 x LUF allowance; grey: closed above the MUF (light) or "
             "below the LUF (dark)",
             11);
  }
}

void drawPicture(Drawing& d, const AreaPictureInput& in, const PictureLayout& l) {
  const MapProjection proj(in.projection, in.job.home);
  d.colour(colours::white);
  d.paint();
  d.colour(colours::ink);
  fittedText(d, 12, 26, l.width - 24, areaPictureTitle(in.job, in.quantity, in.band, in.call), 15);

  d.save();
  clipToMap(d, l);
  { d.image(*cellImage(d, in, l, proj), l.mapLeft, l.mapTop); }
  drawOutlines(d, in, l, proj);
  if (in.projection == Projection::plate) {
    drawPlateGrid(d, l, proj);
    drawPlateRangeRings(d, l, proj, in.job.home);
  } else {
    drawAzimuthalGrid(d, l);
  }
  if (in.quantity == AreaQuantity::muf) drawMufContours(d, in, l, proj);
  drawTerminatorLine(d, in.job, l, proj);
  drawHome(d, l, proj, in.job.home);
  d.restore();

  if (in.projection == Projection::plate) {
    d.rectangle(l.mapLeft, l.mapTop, l.mapWidth, l.mapHeight);
    d.colour(colours::frameInk);
    d.lineWidth(1.0);
    d.stroke();
  } else {
    drawCompassRose(d, l);
  }
  drawLegend(d, in, l);
}

// Cairo writes every text of an SVG as glyph outlines (it has no way to
// keep text as text), so the title goes in once more as the document's
// <title>, which viewers show and searches find.
void withSvgTitle(std::string& svg, const std::string& title) {
  const std::size_t open = svg.find("<svg");
  const std::size_t end = open == std::string::npos ? open : svg.find('>', open);
  if (end == std::string::npos) return;
  std::string escaped;
  for (char c : title) {
    if (c == '&') escaped += "&amp;";
    else if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else escaped += c;
  }
  svg.insert(end + 1, "\n<title>" + escaped + "</title>");
}

}  // namespace

PictureLayout areaPictureLayout(Projection projection) {
  PictureLayout l;
  if (projection == Projection::plate) {
    l.width = 1200;
    l.mapLeft = 20;
    l.mapTop = kTitleHeight;
    l.mapWidth = 1160;
    l.mapHeight = 580;
  } else {
    l.width = 960;
    l.mapLeft = 60;
    l.mapTop = kTitleHeight + 40;
    l.mapWidth = 840;
    l.mapHeight = 840;
  }
  l.legendTop = l.mapTop + l.mapHeight + (projection == Projection::plate ? 10 : 40);
  l.legendHeight = 88;
  l.height = static_cast<int>(l.legendTop + l.legendHeight);
  return l;
}

PlanePoint picturePoint(const PictureLayout& layout, const MapProjection& projection, double lat, double lonEast) {
  return toPixel(layout, projection, projection.forward(lat, lonEast));
}

PlanePoint legendSwatchCentre(const PictureLayout& l, AreaQuantity q, int cls) {
  const double slot = legendSlotWidth(l, q);
  // Slots run from x = 240 to 10 px short of the right edge, and class 0 sits half a slot in.
  return {kLegendCaptionWidth + 10 + slot * (cls + 0.5), l.legendTop + 20};
}

std::string areaPictureTitle(const AreaJob& job, AreaQuantity q, int band, std::string_view call) {
  static const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int minutes = static_cast<int>(std::lround(job.utcHours * 60.0f)) % 1440;
  std::string what;
  char buf[160];
  switch (q) {
    case AreaQuantity::signal:
      std::snprintf(buf, sizeof buf, "%g MHz", static_cast<double>(job.bands[static_cast<std::size_t>(band)].frequency));
      what = buf;
      break;
    case AreaQuantity::muf: what = "MUF"; break;
    case AreaQuantity::luf: what = "LUF"; break;
    case AreaQuantity::hops: what = "hops"; break;
    case AreaQuantity::snr:
    case AreaQuantity::smeter:
      std::snprintf(buf, sizeof buf, "%g MHz %s",
                    static_cast<double>(job.bands[static_cast<std::size_t>(band)].frequency),
                    q == AreaQuantity::snr ? "SNR" : "S-meter");
      what = buf;
      break;
  }
  if (job.signals)
    what += "  " + modeLegend(job.signals->rule.mode) + ", " + noiseSettingName(job.signals->rule.noise) + " noise";
  const bool maxi = job.methodCode == 1 || job.methodCode == -1;
  std::snprintf(buf, sizeof buf, "%s %d  %02d:%02d UTC  ", kMonths[static_cast<std::size_t>(std::clamp(job.month, 1, 12) - 1)],
                static_cast<int>(job.day), minutes / 60, minutes % 60);
  std::string title = std::string(call.empty() ? "" : std::string(call) + "  ") +
                      locatorOf(static_cast<double>(job.home.lat), static_cast<double>(job.home.lon)) + "  " + buf +
                      what;
  std::snprintf(buf, sizeof buf, "  SSN %g", static_cast<double>(job.sunspotNumber));
  title += buf;
  if (!job.sunspotLabel.empty()) title += ", " + job.sunspotLabel;
  std::snprintf(buf, sizeof buf, "  %s, %s  %g W  %s path", maxi ? "MaxiMUF" : "MiniMUF",
                job.methodCode > 0 ? "all hops" : "path ends", static_cast<double>(job.transmitterPower),
                job.longPath ? "long" : "short");
  return title + buf;
}

std::string renderAreaPicture(const AreaPictureInput& input, PictureFormat format, std::string& error) {
  const PictureLayout layout = areaPictureLayout(input.projection);
  std::string bytes = drawingBytes(
      format == PictureFormat::png ? DrawingFormat::png : DrawingFormat::svg, layout.width, layout.height,
      [&](Drawing& d) { drawPicture(d, input, layout); }, error);
  if (bytes.empty()) error = "cannot draw the picture: " + error;
  else if (format == PictureFormat::svg)
    withSvgTitle(bytes, areaPictureTitle(input.job, input.quantity, input.band, input.call));
  return bytes;
}

void releasePictureCaches() { releaseDrawingCaches(); }

}  // namespace quorix
