#include "prediction/range_azimuth.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace quorix {

std::pair<float, float> distanceBearingVector(const Location& home, float lat, float lon, bool mode) {
  const float dlDeg = relativeLongitude(lon, home.lon);
  if (!mode) return {lat, dlDeg};
  const Constants& k = constants();
  const float h = home.lat * k.radiansPerDegree;
  const float la = lat * k.radiansPerDegree;
  const float dl = dlDeg * k.radiansPerDegree;
  const float x = std::cos(h) * std::sin(la) - std::sin(h) * std::cos(la) * std::cos(dl);
  const float y = std::cos(la) * std::sin(dl);
  const float c = std::sin(h) * std::sin(la) + std::cos(h) * std::cos(la) * std::cos(dl);
  const float d = arcCos(c);
  const float bearing = angleOf(x, y);
  const float a = std::sin(bearing) * d / k.pi;
  const float b = std::cos(bearing) * d / k.pi;
  return {a, b};
}

RangeAzimuth pathRangeAzimuth(const Location& home, const Location& dx, bool longPath) {
  const Constants& k = constants();
  auto [a, b] = distanceBearingVector(home, dx.lat, dx.lon, true);
  float range = std::sqrt(a * a + b * b) * k.pi * k.earthRadiusKm;
  if (longPath) {
    range = 2.0f * k.pi * k.earthRadiusKm - range;
    a = -a;
    b = -b;
  }
  float azimuth = angleOf(b, a) * k.degreesPerRadian;
  if (azimuth < 0.0f) azimuth += 360.0f;
  return {range, azimuth};
}

bool samePlace(const Location& home, const Location& dx) {
  return pathRangeAzimuth(home, dx, false).rangeKm < kSamePlaceKm;
}

}  // namespace quorix
