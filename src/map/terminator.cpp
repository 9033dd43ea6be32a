#include "map/terminator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include "core/numeric.hpp"

namespace quorix {

SolarPosition solarPosition(int monthIndex, float dayOfMonth, float localHours, float homeLonEast) {
  const Constants& k = constants();
  SolarPosition s{};
  s.seasonAngle = (static_cast<float>(monthIndex) * 30.4f + 10.0f + dayOfMonth) * 0.0172f;
  s.declination = -0.409f * std::cos(s.seasonAngle);
  s.localNoon = 12.0f + 0.13f * std::sin(s.seasonAngle) + 0.156f * std::sin(2.0f * s.seasonAngle);
  s.subSolarLongitude = -2.0f * k.pi * (localHours - s.localNoon) / 24.0f + homeLonEast * k.pi / 180.0f;
  return s;
}

namespace {

constexpr int kTerminatorSlots = 401;

float intoHalfTurn(float lon) {
  if (std::fabs(lon) > 180.0f) lon -= static_cast<float>(signOf(lon)) * 360.0f;
  return lon;
}

}  // namespace

MapPoint walkTerminator(const SolarPosition& sun, float homeLonEast, const TerminatorPieceSink& draw) {
  const Constants& k = constants();
  const float cd = std::cos(sun.declination);
  const float sd = std::sin(sun.declination);
  const float cl = std::cos(sun.subSolarLongitude);
  const float sl = std::sin(sun.subSolarLongitude);
  std::array<float, kTerminatorSlots> lat{};
  std::array<float, kTerminatorSlots> lon{};
  std::size_t n = 0;  // points in lat[1..n], lon[1..n]
  for (int t = 1; t <= 363; ++t) {
    const float rad = static_cast<float>(t) * k.radiansPerDegree;
    const float ct = std::cos(rad);
    const float st = std::sin(rad);
    const float X = -(sd * cl * ct + sl * st);
    const float Y = -(sd * sl * ct - cl * st);
    const float Z = cd * ct;
    ++n;
    lat[n] = arcSin(Z) * k.degreesPerRadian;
    lon[n] = intoHalfTurn(angleOf(X, Y) * k.degreesPerRadian - homeLonEast);
    if (n > 1 && std::fabs(lon[n] - lon[n - 1]) > 60.0f) {
      const float kept = lon[n];
      lon[n] = static_cast<float>(signOf(lon[n - 1])) * 185.0f;
      draw(lon, lat, static_cast<int>(n));
      lon[1] = static_cast<float>(signOf(kept)) * 185.0f;
      lat[1] = lat[n];
      lon[2] = kept;
      lat[2] = lat[n];
      n = 2;
    }
  }
  draw(lon, lat, static_cast<int>(n));

  const float X = cd * cl;
  const float Y = cd * sl;
  const float Z = -sd;
  MapPoint seed{};
  seed.lat = arcSin(Z) * k.degreesPerRadian;
  seed.x = std::clamp(intoHalfTurn(angleOf(X, Y) * k.degreesPerRadian - homeLonEast), -178.0f, 178.0f);
  return seed;
}

TerminatorLine terminatorLine(const SolarPosition& sun, float homeLonEast) {
  TerminatorLine line;
  line.sunlitSeed = walkTerminator(sun, homeLonEast, [&](std::span<const float> xs, std::span<const float> ys, int n) {
    std::vector<MapPoint> piece;
    for (int i = 1; i <= n; ++i) piece.push_back({xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]});
    line.pieces.push_back(std::move(piece));
  });
  return line;
}

}  // namespace quorix
