#include "prediction/s_meter.hpp"

#include <algorithm>
#include <cmath>

namespace quorix {

namespace {
constexpr double kS9Prcv = 40.0;  // 50 microvolt is 40 dB above 0.5 microvolt
constexpr double kDbPerSUnit = 6.0;
// Prcv is single precision: a mark reached to within this much counts as reached.
constexpr double kMarkSlack = 1e-4;
// Decibels over S9 are written up to this many (far beyond any receiver).
constexpr double kMostOver = 999999.0;
}  // namespace

SMeterReading sMeterReading(float Prcv) {
  const double p = static_cast<double>(Prcv);
  SMeterReading r;
  r.sUnits = 9.0 + (p - kS9Prcv) / kDbPerSUnit;
  if (!std::isfinite(p)) {
    return r;  // no reading: the text stays empty
  }
  if (p >= kS9Prcv - kMarkSlack) {
    const long over = static_cast<long>(std::floor(std::min(p - kS9Prcv + kMarkSlack, kMostOver)));
    r.text = over <= 0 ? "S9" : "S9+" + std::to_string(over) + " dB";
    return r;
  }
  const double mark = std::floor(r.sUnits + kMarkSlack / kDbPerSUnit);
  r.text = mark < 1 ? "<S1" : "S" + std::to_string(static_cast<int>(mark));
  return r;
}

}  // namespace quorix
