#include "prediction/time_rules.hpp"

#include <cmath>

#include "core/numeric.hpp"
#include "prediction/home_zone.hpp"

namespace quorix {

float localTimeAtUtcHour(float homeLonEast, float utcHour) {
  const double local = positiveModD(static_cast<double>(homeLonEast) / 15.0 + static_cast<double>(utcHour), 24.0);
  return positiveMod(static_cast<float>(local), 24.0f);
}

float engineLocalTime(const RunState& run, float homeLonEast) {
  if (run.momentSource == MomentSource::meanTime) return run.localHours;
  if (run.momentSource == MomentSource::homeClock && zoneKeepsMeanTime(run.zoneOffsetHours, homeLonEast))
    return run.localHours;
  return localTimeAtUtcHour(homeLonEast, run.utcHours);
}

float runUtcHours(const RunState& run, float homeLonEast) {
  if (run.momentSource != MomentSource::meanTime) return run.utcHours;
  return positiveMod(run.localHours - homeLonEast / 15.0f, 24.0f);
}

float homeClockAtUtcHour(int year, int month, float day, float utcHour, float homeLonEast) {
  const ZoneReading home = zoneReadingAt(
      epochOfUtc(year, month, static_cast<int>(std::floor(day)), static_cast<double>(utcHour)));
  if (zoneKeepsMeanTime(home.offsetHours, homeLonEast)) return localTimeAtUtcHour(homeLonEast, utcHour);
  return home.hours();
}

}  // namespace quorix
