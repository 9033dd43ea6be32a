#pragma once
// Shared fixtures of the engine tests: the worked-example path and band
// table, and small geometry helpers.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"

namespace quorix::test {

inline constexpr double kDeg = 180.0 / std::numbers::pi;

// Home 40 N 75 W, DX 51 N 0, 21 March, 07:00 local (12 UTC), SSN 100.
inline PathRequest workedExampleRequest(int methodCode = 2) {
  PathRequest r;
  r.methodCode = methodCode;
  r.home = {40.0f, -75.0f};
  r.dx = {51.0f, 0.0f};
  r.month = 3;
  r.day = 21;
  r.localTime = 7.0f;
  r.SSN = 100;
  return r;
}

inline GeometryInput workedExampleGeometry(bool longPath = false) {
  GeometryInput g;
  g.home = {40.0f, -75.0f};
  g.dx = {51.0f, 0.0f};
  g.longPath = longPath;
  g.minElevation = 3.0f;
  g.sunspotNumber = 100.0f;
  return g;
}

// Bands at the given frequencies, antennas 10 m high, horizontal, 0 dBi.
template <std::size_t N>
std::array<BandEntry, kBandRows> bandTable(const std::array<float, N>& freqs, float height = 10.0f) {
  std::array<BandEntry, kBandRows> rows{};
  for (std::size_t i = 0; i < N; ++i) {
    rows[i].frequency = freqs[i];
    rows[i].wavelength = 300.0f / freqs[i];
    rows[i].homeHeight = height;
    rows[i].dxHeight = height;
    rows[i].homePol = "Hor";
    rows[i].dxPol = "Hor";
  }
  return rows;
}

inline EngineSettings settingsFor(const std::array<BandEntry, kBandRows>& rows, int bandCount,
                                  SeaLandQuery* seaLand, PrinterSink* printer = nullptr) {
  EngineSettings s;
  s.bands = rows;
  s.bandCount = bandCount;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.printer = printer;
  s.diagnostic = printer != nullptr;
  s.seaLand = seaLand;
  return s;
}

// Central angle between two points, degrees in, degrees out (longitudes in
// any one convention).
inline double centralAngleDeg(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 / kDeg, p2 = lat2 / kDeg, dl = (lon2 - lon1) / kDeg;
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  return std::acos(std::clamp(c, -1.0, 1.0)) * kDeg;
}

}  // namespace quorix::test
