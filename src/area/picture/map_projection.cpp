#include "area/picture/map_projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorix {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;

double relativeLongitude(double lonEast, double homeLon) {
  double x = std::fmod(lonEast - homeLon + 180.0, 360.0);
  if (x < 0) x += 360.0;
  return x - 180.0;
}
}  // namespace

MapProjection::MapProjection(Projection kind, Location home)
    : kind_(kind), home_(home), sinLat0_(std::sin(static_cast<double>(home.lat) * kRad)), cosLat0_(std::cos(static_cast<double>(home.lat) * kRad)) {}

PlanePoint MapProjection::forward(double lat, double lonEast) const {
  const double dl = relativeLongitude(lonEast, static_cast<double>(home_.lon));
  if (kind_ == Projection::plate) return {dl, lat};
  const double phi = lat * kRad, lam = dl * kRad;
  const double cosc = std::clamp(sinLat0_ * std::sin(phi) + cosLat0_ * std::cos(phi) * std::cos(lam), -1.0, 1.0);
  const double c = std::acos(cosc);
  const double theta = std::atan2(std::sin(lam) * std::cos(phi),
                                  cosLat0_ * std::sin(phi) - sinLat0_ * std::cos(phi) * std::cos(lam));
  return {c * std::sin(theta), c * std::cos(theta)};
}

std::optional<Location> MapProjection::inverse(PlanePoint p) const {
  if (kind_ == Projection::plate) {
    if (std::fabs(p.x) > 180.0 || std::fabs(p.y) > 90.0) return std::nullopt;
    double lon = static_cast<double>(home_.lon) + p.x;
    if (lon >= 180.0) lon -= 360.0;
    if (lon < -180.0) lon += 360.0;
    return Location{static_cast<float>(p.y), static_cast<float>(lon)};
  }
  const double c = std::hypot(p.x, p.y);
  if (c > kPi) return std::nullopt;
  const double theta = std::atan2(p.x, p.y);
  const double sinc = std::sin(c), cosc = std::cos(c);
  const double lat = std::asin(std::clamp(cosc * sinLat0_ + sinc * cosLat0_ * std::cos(theta), -1.0, 1.0));
  const double dl = std::atan2(std::sin(theta) * sinc * cosLat0_, cosc - sinLat0_ * std::sin(lat));
  double lon = static_cast<double>(home_.lon) + dl / kRad;
  lon = relativeLongitude(lon, 0.0);
  return Location{static_cast<float>(lat / kRad), static_cast<float>(lon)};
}

bool MapProjection::jumps(PlanePoint a, PlanePoint b) const {
  if (kind_ == Projection::plate) return std::fabs(a.x - b.x) > 180.0;
  // Near the antipode neighbours land on opposite sides of the rim.
  return std::hypot(a.x - b.x, a.y - b.y) > 0.5;
}

double MapProjection::halfWidth() const { return kind_ == Projection::plate ? 180.0 : kPi; }
double MapProjection::halfHeight() const { return kind_ == Projection::plate ? 90.0 : kPi; }

}  // namespace quorix
