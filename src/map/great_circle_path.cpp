#include "map/great_circle_path.hpp"

#include <cmath>

#include "core/numeric.hpp"

namespace quorix {

PathPoints greatCirclePoints(const Location& home, float dxLat, float dxLonEast, bool longPath) {
  const Constants& k = constants();
  const float rel = relativeLongitude(dxLonEast, home.lon) * k.radiansPerDegree;
  const float latB = dxLat * k.radiansPerDegree;
  const float latA = home.lat * k.radiansPerDegree;
  // x towards latitude 0 on the home meridian, y 90 degrees east, z north.
  const float bx = std::cos(latB) * std::cos(rel);
  const float by = std::cos(latB) * std::sin(rel);
  const float bz = std::sin(latB);
  const float ax = std::cos(latA);
  const float az = std::sin(latA);

  const float step = longPath ? -270.0f / (100.0f * k.degreesPerRadian) : 90.0f / (100.0f * k.degreesPerRadian);
  PathPoints p;
  for (std::size_t i = 1; i <= kPathPoints; ++i) {
    const float t = static_cast<float>(i - 1) * step;
    const float st = std::sin(t);
    const float ct = std::cos(t);
    float vx = bx * st + ax * ct;
    float vy = by * st;
    float vz = bz * st + az * ct;
    const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(length > 1e-6f)) {
      // Home and DX are antipodal and this point is the centre of the
      // sphere: keep the previous point (home itself for the first).
      p.x[i] = i > 1 ? p.x[i - 1] : 0.0f;
      p.lat[i] = i > 1 ? p.lat[i - 1] : home.lat;
      continue;
    }
    vx /= length;
    vy /= length;
    vz /= length;
    p.lat[i] = std::atan(vz / std::sqrt(vx * vx + vy * vy)) * k.degreesPerRadian;
    float x = vx == 0.0f ? static_cast<float>(signOf(vy)) * 90.0f : std::atan(vy / vx) * k.degreesPerRadian;
    if (vx < 0.0f) x += x >= 0.0f ? -180.0f : 180.0f;
    p.x[i] = x;
  }
  return p;
}

}  // namespace quorix
