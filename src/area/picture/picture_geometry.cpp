#include "area/picture/picture_geometry.hpp"

#include <cmath>
#include <numbers>

#include "core/numeric.hpp"
#include "map/terminator.hpp"

namespace quorix {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}  // namespace

Vector3 subSolarPoint(const AreaJob& job) {
  const SolarPosition s = solarPosition(job.month - 1, job.day, 0.0f, 0.0f);
  const double noon = static_cast<double>(s.localNoon);
  const double lon = -15.0 * (static_cast<double>(job.utcHours) - noon) * kRad;
  const double dec = static_cast<double>(s.declination);
  return {std::cos(dec) * std::cos(lon), std::cos(dec) * std::sin(lon), std::sin(dec)};
}

Location placeAtRange(Location from, double bearingDegrees, double rangeKm) {
  const double d = rangeKm / kRadiusOfEarthKm, b = bearingDegrees * kRad;
  const double lat1 = static_cast<double>(from.lat) * kRad, lon1 = static_cast<double>(from.lon) * kRad;
  const double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b));
  const double lon2 = lon1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                        std::cos(d) - std::sin(lat1) * std::sin(lat2));
  return {static_cast<float>(lat2 / kRad), static_cast<float>(lon2 / kRad)};
}

PlanePoint toPlane(const PictureLayout& l, const MapProjection& p, PlanePoint pixel) {
  return {(pixel.x - l.mapLeft) / l.mapWidth * 2 * p.halfWidth() - p.halfWidth(),
          p.halfHeight() - (pixel.y - l.mapTop) / l.mapHeight * 2 * p.halfHeight()};
}
PlanePoint toPixel(const PictureLayout& l, const MapProjection& p, PlanePoint plane) {
  return {l.mapLeft + (plane.x + p.halfWidth()) / (2 * p.halfWidth()) * l.mapWidth,
          l.mapTop + (p.halfHeight() - plane.y) / (2 * p.halfHeight()) * l.mapHeight};
}

}  // namespace quorix
