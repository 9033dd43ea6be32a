#include "prediction/s_meter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quorix {

namespace {
constexpr double kS9Prcv = 40.0;  // 50 microvolt is 40 dB above 0.5 microvolt
constexpr double kDbPerSUnit = 6.0;
// Prcv is single precision: a mark reached to within this much counts as reached.
constexpr double kMarkSlack = 1e-4;
// Decibels over S9 are written up to this many (far beyond any receiver).
constexpr double kMostOver = 999999.0;

char* put(char* at, const char* text) { return std::copy_n(text, std::strlen(text), at); }
}  // namespace

double sUnitsOf(float Prcv) { return 9.0 + (static_cast<double>(Prcv) - kS9Prcv) / kDbPerSUnit; }

char* writeSMeterText(char* at, float Prcv) {
  const double p = static_cast<double>(Prcv);
  if (!std::isfinite(p)) return at;  // no reading
  if (p >= kS9Prcv - kMarkSlack) {
    const auto over = static_cast<int>(std::floor(std::min(p - kS9Prcv + kMarkSlack, kMostOver)));
    if (over <= 0) return put(at, "S9");
    char digits[8];  // kMostOver has six
    const char* end = std::to_chars(digits, digits + sizeof digits, over).ptr;
    at = std::copy(static_cast<const char*>(digits), end, put(at, "S9+"));
    return put(at, " dB");
  }
  const double mark = std::floor(sUnitsOf(Prcv) + kMarkSlack / kDbPerSUnit);
  if (mark < 1) return put(at, "<S1");
  *at++ = 'S';
  *at++ = static_cast<char>('0' + static_cast<int>(mark));  // 1 to 8
  return at;
}

SMeterReading sMeterReading(float Prcv) {
  char text[kMaxSMeterText];
  return SMeterReading{sUnitsOf(Prcv), std::string(text, writeSMeterText(text, Prcv))};
}

}  // namespace quorix
