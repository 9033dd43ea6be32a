#include "area/picture/area_picture.hpp"

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "area/picture/cell_image.hpp"
#include "area/picture/picture_geometry.hpp"
#include "area/picture/png_bytes.hpp"
#include "core/numeric.hpp"

namespace quorix {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;
constexpr const char* kFont = "DejaVu Sans";
constexpr double kTitleHeight = 40;

using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// The azimuthal map needs no round clip (slow in cairo): everything it
// projects lies inside the disc, and the cell image is clear outside it.
void clipToMap(cairo_t* cr, const PictureLayout& l) {
  cairo_rectangle(cr, l.mapLeft, l.mapTop, l.mapWidth, l.mapHeight);
  cairo_clip(cr);
}

// A line through places, cut where the projection jumps.
void tracePlaces(cairo_t* cr, const PictureLayout& l, const MapProjection& proj,
                 const std::vector<std::pair<double, double>>& places) {
  bool open = false;
  PlanePoint last{};
  for (const auto& [lat, lon] : places) {
    const PlanePoint p = proj.forward(lat, lon);
    const PlanePoint px = toPixel(l, proj, p);
    if (open && !proj.jumps(last, p)) {
      cairo_line_to(cr, px.x, px.y);
    } else {
      cairo_move_to(cr, px.x, px.y);
    }
    open = true;
    last = p;
  }
}

// WORLD.ALL's lines of the given layers as one path.
void traceWorld(cairo_t* cr, const PictureLayout& l, const MapProjection& proj, std::span<const WorldRecord> world,
                std::initializer_list<int> layers) {
  std::vector<std::pair<double, double>> line;
  bool wanted = false;
  const auto flush = [&] {
    if (wanted && line.size() > 1) tracePlaces(cr, l, proj, line);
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

void drawOutlines(cairo_t* cr, const AreaPictureInput& in, const PictureLayout& l, const MapProjection& proj) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);  // round joins on 20,000 points cost more than they show
  // Borders: thin and dark.
  traceWorld(cr, l, proj, in.world, {2});
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.55);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // Coasts and lakes: a light halo under a dark line reads on every class colour.
  traceWorld(cr, l, proj, in.world, {1, 5, 6});
  cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

void showText(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false,
              double alignX = 0.0) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, x - alignX * ext.x_advance, y);
  cairo_show_text(cr, text.c_str());
}

// Text with a light halo so it reads over the cells.
void haloText(cairo_t* cr, double x, double y, const std::string& text, double size, double alignX) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_move_to(cr, x - alignX * ext.x_advance, y);
  cairo_text_path(cr, text.c_str());
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_fill(cr);
}

void drawPlateGrid(cairo_t* cr, const PictureLayout& l, const MapProjection& proj) {
  for (int lat = -60; lat <= 60; lat += 30) {
    const PlanePoint a = toPixel(l, proj, {-180, static_cast<double>(lat)});
    const PlanePoint b = toPixel(l, proj, {180, static_cast<double>(lat)});
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  for (int x = -150; x <= 150; x += 30) {
    const PlanePoint a = toPixel(l, proj, {static_cast<double>(x), 90});
    const PlanePoint b = toPixel(l, proj, {static_cast<double>(x), -90});
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

// Range rings every 5,000 km and the bearings every 30 degrees from home.
void drawAzimuthalGrid(cairo_t* cr, const PictureLayout& l) {
  const double cx = l.mapLeft + l.mapWidth / 2, cy = l.mapTop + l.mapHeight / 2, rim = l.mapWidth / 2;
  const double pxPerKm = rim / (kPi * kRadiusOfEarthKm);  // the rings lie where range_km says
  for (int km = 5000; km < 20000; km += 5000) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, km * pxPerKm, 0, 2 * kPi);
  }
  for (int deg = 0; deg < 360; deg += 30) {
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + rim * std::sin(deg * kRad), cy - rim * std::cos(deg * kRad));
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (int km = 5000; km < 20000; km += 5000) {
    const double r = km * pxPerKm;
    haloText(cr, cx + r * std::sin(15 * kRad) + 3, cy - r * std::cos(15 * kRad), std::to_string(km) + " km", 11, 0);
  }
}

// The compass rose round the rim: a tick every 10 degrees, the eight
// points of the compass outside it.
void drawCompassRose(cairo_t* cr, const PictureLayout& l) {
  const double cx = l.mapLeft + l.mapWidth / 2, cy = l.mapTop + l.mapHeight / 2, rim = l.mapWidth / 2;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, rim, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int deg = 0; deg < 360; deg += 10) {
    const double len = deg % 90 == 0 ? 12 : deg % 30 == 0 ? 8 : 5;
    const double s = std::sin(deg * kRad), c = std::cos(deg * kRad);
    cairo_move_to(cr, cx + rim * s, cy - rim * c);
    cairo_line_to(cr, cx + (rim + len) * s, cy - (rim + len) * c);
  }
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  static const std::array<const char*, 8> kPoints = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  for (int i = 0; i < 8; ++i) {
    const double deg = i * 45.0;
    const double s = std::sin(deg * kRad), c = std::cos(deg * kRad);
    const double r = rim + 24;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    showText(cr, cx + r * s, cy - r * c + 5, kPoints[static_cast<std::size_t>(i)], i % 2 == 0 ? 15 : 12, i % 2 == 0,
             0.5);
  }
}

// The terminator: the great circle 90 degrees from the sub-solar point,
// dashed so it never reads as a coast.
void drawTerminatorLine(cairo_t* cr, const AreaJob& job, const PictureLayout& l, const MapProjection& proj) {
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
  tracePlaces(cr, l, proj, places);
  const double dash[] = {6.0, 4.0};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void drawHome(cairo_t* cr, const PictureLayout& l, const MapProjection& proj, Location home) {
  const PlanePoint p = picturePoint(l, proj, static_cast<double>(home.lat), static_cast<double>(home.lon));
  cairo_new_path(cr);
  cairo_arc(cr, p.x, p.y, 6, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke_preserve(cr);
  setColour(cr, Rgb{((kHomeMarkerRgb >> 16) & 0xff) / 255.0, ((kHomeMarkerRgb >> 8) & 0xff) / 255.0,
                    (kHomeMarkerRgb & 0xff) / 255.0});
  cairo_fill(cr);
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
  }
  return {};
}

constexpr double kLegendCaptionWidth = 230;

// The signal's legend has one slot more than its classes: the marginal hatch.
int legendSlots(AreaQuantity q) { return areaClassCount(q) + (q == AreaQuantity::signal ? 1 : 0); }

double legendSlotWidth(const PictureLayout& l, AreaQuantity q) {
  return (l.width - 20 - kLegendCaptionWidth) / legendSlots(q);
}

// A legend swatch, hatched as a marginal cell when asked.
void drawSwatch(cairo_t* cr, PlanePoint centre, double w, Rgb colour, bool hatched) {
  cairo_rectangle(cr, centre.x - w / 2, centre.y - 8, w, 16);
  setColour(cr, colour);
  cairo_fill_preserve(cr);
  if (hatched) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    for (double x = centre.x - w / 2 - 16; x < centre.x + w / 2; x += kMarginalHatchPeriod) {
      cairo_move_to(cr, x, centre.y + 8);
      cairo_line_to(cr, x + 16, centre.y - 8);
    }
    setColour(cr, marginalHatchColour(colour));
    cairo_set_line_width(cr, 2.0 / std::numbers::sqrt2);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, centre.x - w / 2, centre.y - 8, w, 16);
  }
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void drawLegend(cairo_t* cr, const AreaPictureInput& in, const PictureLayout& l) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  showText(cr, 12, l.legendTop + 24, legendCaption(in.job, in.quantity, in.band), 13, true);
  std::vector<std::string> labels = areaClassLabels(in.quantity);
  if (in.quantity == AreaQuantity::signal) labels.emplace_back("marginal");
  const double w = legendSlotWidth(l, in.quantity) - 8;
  for (int c = 0; c < legendSlots(in.quantity); ++c) {
    const PlanePoint centre = legendSwatchCentre(l, in.quantity, c);
    const bool hatched = c == areaClassCount(in.quantity);  // the signal's marginal slot
    drawSwatch(cr, centre, w, classColour(in.quantity, hatched ? kSignalFirstOpen + 2 : c), hatched);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    showText(cr, centre.x, centre.y + 26, labels[static_cast<std::size_t>(c)], 11, false, 0.5);
  }
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  showText(cr, 12, l.legendTop + 44, "shaded: night; dashed: terminator", 11);
  if (in.quantity == AreaQuantity::signal) {
    showText(
        cr, 12, l.legendTop + 60,
        in.job.hopRule == HopRule::betterOfTwo ? "signal: the better of n and n+1 hops" : "signal: the path's hops",
        11);
    showText(cr, kLegendCaptionWidth + 10, l.legendTop + 60,
             "marginal: open only by the 1.2 x MUF or 0.8 x LUF allowance; grey: closed above the MUF (light) or "
             "below the LUF (dark)",
             11);
  }
}

void drawPicture(cairo_t* cr, const AreaPictureInput& in, const PictureLayout& l) {
  const MapProjection proj(in.projection, in.job.home);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  showText(cr, 12, 26, areaPictureTitle(in.job, in.quantity, in.band), 15, true);

  cairo_save(cr);
  clipToMap(cr, l);
  {
    const Surface cells = cellImage(in, l, proj);
    cairo_set_source_surface(cr, cells.get(), l.mapLeft, l.mapTop);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  if (in.projection == Projection::plate) {
    drawPlateGrid(cr, l, proj);
  }
  drawOutlines(cr, in, l, proj);
  if (in.projection == Projection::azimuthal) drawAzimuthalGrid(cr, l);
  drawTerminatorLine(cr, in.job, l, proj);
  drawHome(cr, l, proj, in.job.home);
  cairo_restore(cr);

  if (in.projection == Projection::plate) {
    cairo_rectangle(cr, l.mapLeft, l.mapTop, l.mapWidth, l.mapHeight);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  } else {
    drawCompassRose(cr, l);
  }
  drawLegend(cr, in, l);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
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
  l.legendHeight = 72;
  l.height = static_cast<int>(l.legendTop + l.legendHeight);
  return l;
}

PlanePoint picturePoint(const PictureLayout& layout, const MapProjection& projection, double lat, double lonEast) {
  return toPixel(layout, projection, projection.forward(lat, lonEast));
}

PlanePoint legendSwatchCentre(const PictureLayout& l, AreaQuantity q, int cls) {
  const double slot = legendSlotWidth(l, q);
  return {kLegendCaptionWidth + 10 + slot * (cls + 0.5), l.legendTop + 20};
}

std::string areaPictureTitle(const AreaJob& job, AreaQuantity q, int band) {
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
  }
  const bool maxi = job.methodCode == 1 || job.methodCode == -1;
  std::snprintf(buf, sizeof buf, "%s %d  %02d:%02d UTC  ", kMonths[static_cast<std::size_t>(std::clamp(job.month, 1, 12) - 1)],
                static_cast<int>(job.day), minutes / 60, minutes % 60);
  std::string title = buf + what;
  std::snprintf(buf, sizeof buf, "  SSN %g  %s, %s  %g W  %s path", static_cast<double>(job.sunspotNumber),
                maxi ? "MaxiMUF" : "MiniMUF", job.methodCode > 0 ? "all hops" : "path ends",
                static_cast<double>(job.transmitterPower), job.longPath ? "long" : "short");
  return title + buf;
}

std::string renderAreaPicture(const AreaPictureInput& input, PictureFormat format) {
  const PictureLayout layout = areaPictureLayout(input.projection);
  std::string bytes;
  if (format == PictureFormat::png) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height),
                    cairo_surface_destroy);
    {
      Cairo cr(cairo_create(surface.get()), cairo_destroy);
      drawPicture(cr.get(), input, layout);
    }
    bytes = rgbPngBytes(surface.get());
  } else {
    Surface surface(cairo_svg_surface_create_for_stream(appendBytes, &bytes, layout.width, layout.height),
                    cairo_surface_destroy);
    {
      Cairo cr(cairo_create(surface.get()), cairo_destroy);
      drawPicture(cr.get(), input, layout);
    }
    cairo_surface_finish(surface.get());
  }
  return bytes;
}

void releasePictureCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace quorix
