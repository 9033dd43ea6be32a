#include "area/picture/cell_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "area/picture/colour_ramp.hpp"
#include "area/picture/picture_geometry.hpp"
#include "core/grid_index.hpp"

namespace quorix {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// How much of the night shade a place gets from the cosine of the sun's
// zenith angle there: none by day, full once the sun is 6 degrees under
// the horizon, a soft edge between.
double nightShade(double cosZenith) { return std::clamp(-cosZenith / std::sin(6.0 * kRad), 0.0, 1.0); }

// The grid cell holding a place (the grid is regular; rows north first).
struct CellFinder {
  const AreaGrid& grid;
  double top, rowStep, left, colStep;
  explicit CellFinder(const AreaGrid& g) : grid(g) {
    rowStep = g.rows() > 1 ? static_cast<double>(g.lats[0]) - static_cast<double>(g.lats[1]) : 180.0;
    colStep = g.cols() > 1 ? static_cast<double>(g.lons[1]) - static_cast<double>(g.lons[0]) : 360.0;
    top = static_cast<double>(g.lats[0]) + rowStep / 2;
    left = static_cast<double>(g.lons[0]) - colStep / 2;
  }
  std::pair<int, int> cell(double lat, double lon) const {
    const int r = std::clamp(static_cast<int>(std::floor((top - lat) / rowStep)), 0, grid.rows() - 1);
    double x = std::fmod(lon - left, 360.0);
    if (x < 0) x += 360.0;
    const int c = std::clamp(static_cast<int>(std::floor(x / colStep)), 0, grid.cols() - 1);
    return {r, c};
  }
};

// A place on the map as the cell image needs it: latitude, longitude and
// the unit vector.
struct PlaceVector {
  double lat, lon;
  Vector3 v;
};

}  // namespace

std::unique_ptr<Image> cellImage(const Drawing& drawing, const AreaPictureInput& in, const PictureLayout& l,
                                 const MapProjection& proj) {
  const int w = static_cast<int>(l.mapWidth), h = static_cast<int>(l.mapHeight);
  auto image = std::make_unique<Image>(drawing, w, h);
  unsigned char* data = image->pixels();
  const int stride = image->stride();
  const CellFinder finder(in.job.grid);
  const Vector3 sun = subSolarPoint(in.job);
  const int classes = areaClassCount(in.quantity);
  const AreaSignals* signals = in.job.signals ? &*in.job.signals : nullptr;
  std::vector<std::uint32_t> colours, hatches;
  colours.reserve(toSize(classes));
  hatches.reserve(toSize(classes));
  for (int c = 0; c < classes; ++c) {
    colours.push_back(packedRgb(classColour(in.quantity, c)));
    hatches.push_back(packedRgb(marginalHatchColour(classColour(in.quantity, c))));
  }
  const auto shaded = [](std::uint32_t rgb, double shade) {
    const auto k = static_cast<std::uint32_t>(std::lround(shade * 256));
    const std::uint32_t r = ((rgb >> 16) & 0xff) * k >> 8, g = ((rgb >> 8) & 0xff) * k >> 8, b = (rgb & 0xff) * k >> 8;
    return 0xff000000u | r << 16 | g << 8 | b;
  };
  // The plate's places are a latitude per row and a longitude per column.
  std::vector<double> colLon, colCos, colSin;
  if (proj.kind() == Projection::plate) {
    for (int x = 0; x < w; ++x) {
      const double lon = static_cast<double>(
          proj.inverse(toPlane(l, proj, {l.mapLeft + x + 0.5, l.mapTop + 0.5}))->lon);
      colLon.push_back(lon);
      colCos.push_back(std::cos(lon * kRad));
      colSin.push_back(std::sin(lon * kRad));
    }
  }
  const auto place = [&](int x, int y, double rowLat, double sinLat, double cosLat) -> std::optional<PlaceVector> {
    if (proj.kind() == Projection::plate) {
      const auto i = static_cast<std::size_t>(x);
      return PlaceVector{rowLat, colLon[i], {cosLat * colCos[i], cosLat * colSin[i], sinLat}};
    }
    const std::optional<Location> p = proj.inverse(toPlane(l, proj, {l.mapLeft + x + 0.5, l.mapTop + y + 0.5}));
    if (!p) return std::nullopt;
    const double la = static_cast<double>(p->lat) * kRad, lo = static_cast<double>(p->lon) * kRad;
    return PlaceVector{static_cast<double>(p->lat),
                       static_cast<double>(p->lon),
                       {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)}};
  };
  forEachRow(h, in.threads, [&](int y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const double rowLat = proj.kind() == Projection::plate ? toPlane(l, proj, {l.mapLeft + 0.5, l.mapTop + y + 0.5}).y
                                                           : 0.0;
    const double sinLat = std::sin(rowLat * kRad), cosLat = std::cos(rowLat * kRad);
    for (int x = 0; x < w; ++x) {
      const std::optional<PlaceVector> p = place(x, y, rowLat, sinLat, cosLat);
      if (!p) {
        row[x] = 0;  // outside the disc: transparent
        continue;
      }
      const auto [r, c] = finder.cell(p->lat, p->lon);
      const AreaPoint& point = in.result.at(r, c);
      const int cls = areaClass(in.quantity, point, in.band, signals);
      const bool hatch = cls >= 0 && onMarginalHatch(x, y) && marginalAt(in.quantity, point, in.band);
      const std::uint32_t colour = cls < 0 ? 0xffffffu : (hatch ? hatches : colours)[static_cast<std::size_t>(cls)];
      const double cosZenith = p->v.x * sun.x + p->v.y * sun.y + p->v.z * sun.z;
      row[x] = shaded(colour, 1.0 - 0.3 * nightShade(cosZenith));
    }
  });
  image->written();
  return image;
}

}  // namespace quorix
