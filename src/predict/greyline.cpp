/*
 * Samples the sun's height minute by minute through one UTC day and joins neighbouring samples
 * that lie near the horizon into spans.
 */
#include "predict/greyline.hpp"

#include <cmath>
#include <numbers>

namespace quorix {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kGreyBand = 6.0;   // degrees either side of the horizon
constexpr int kStepsPerHour = 60;  // minute steps

// Fixed non-leap table, so February 29 and March 1 both give 60. The day's fraction is dropped.
int dayOfYear(int month, double day) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
  return kBefore[m - 1] + static_cast<int>(day);
}

}  // namespace

double solarElevation(int month, double day, double utc, double lat, double lonEast) {
  const double n = dayOfYear(month, day) + utc / 24.0;
  const double declination = 23.44 * kDegree * std::sin(2.0 * std::numbers::pi * (284.0 + n) / 365.0);
  const double b = 2.0 * std::numbers::pi * (n - 81.0) / 364.0;
  const double equationMinutes = 9.87 * std::sin(2.0 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
  // The sun is overhead where the apparent solar time is noon.
  const double subSolarLon = -15.0 * (utc - 12.0 + equationMinutes / 60.0);
  // Needs no wrapping into -180..180, since only its cosine is used.
  const double hourAngle = (lonEast - subSolarLon) * kDegree;
  const double sinElevation = std::sin(lat * kDegree) * std::sin(declination) +
                              std::cos(lat * kDegree) * std::cos(declination) * std::cos(hourAngle);
  // Rounding can push the sine just past 1, where asin would give NaN.
  return std::asin(std::fmax(-1.0, std::fmin(1.0, sinElevation))) / kDegree;
}

std::vector<HourSpan> greylineHours(int month, double day, double lat, double lonEast) {
  std::vector<HourSpan> spans;
  bool inside = false;
  // Both 0 and 24 are sampled, so a span running over midnight comes out as two: one ending at 24,
  // one starting at 0.
  for (int step = 0; step <= 24 * kStepsPerHour; ++step) {
    const double t = static_cast<double>(step) / kStepsPerHour;
    const bool grey = std::fabs(solarElevation(month, day, t, lat, lonEast)) <= kGreyBand;
    // A lone grey sample gives a span with equal ends.
    if (grey && !inside) spans.push_back(HourSpan{t, t});
    if (grey) spans.back().to = t;
    inside = grey;
  }
  return spans;
}

}  // namespace quorix
