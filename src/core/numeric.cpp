#include "core/numeric.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace quorix {

namespace {
// 0.999999 as the single nearest to it: bits 3F7FFFEF.
const float kArcSinLimit = std::bit_cast<float>(std::uint32_t{0x3F7FFFEF});

Constants makeConstants() {
  Constants c{};
  c.pi = 4.0f * std::atan(1.0f);
  c.degreesPerRadian = 180.0f / c.pi;
  c.radiansPerDegree = c.pi / 180.0f;
  c.twoPi = 2.0f * c.pi;
  c.halfPi = c.pi / 2.0f;
  c.earthRadiusKm = static_cast<float>(kRadiusOfEarthKm);
  return c;
}
}  // namespace

const Constants& constants() {
  static const Constants c = makeConstants();
  return c;
}

float arcSin(float x) {
  if (std::fabs(x) >= kArcSinLimit) return static_cast<float>(signOf(x)) * constants().halfPi;
  return std::atan(x / std::sqrt(1.0f - x * x));
}

float arcCos(float x) { return constants().halfPi - arcSin(x); }

double arcSinD(double x) {
  const double halfPi = 2.0 * std::atan(1.0);
  if (std::fabs(x) >= static_cast<double>(kArcSinLimit)) return signOf(x) * halfPi;
  return std::atan(x / std::sqrt(1.0 - x * x));
}

double arcCosD(double x) { return 2.0 * std::atan(1.0) - arcSinD(x); }

namespace {
template <typename T>
T angleOfImpl(T c, T s, T halfPi, T pi) {
  if (std::fabs(c) < T(0.00001)) return static_cast<T>(signOf(s)) * halfPi;
  if (std::fabs(s) < T(0.00001)) return halfPi * T(1 - signOf(c));
  if (s >= 0 && c > 0) return std::atan(s / c);
  if (s >= 0 && c < 0) return halfPi - std::atan(c / s);
  if (s < 0 && c > 0) return std::atan(s / c);
  (void)pi;
  return -halfPi - std::atan(c / s);
}
}  // namespace

float angleOf(float c, float s) {
  return angleOfImpl<float>(c, s, constants().halfPi, constants().pi);
}

double angleOfD(double c, double s) {
  const double pi = 4.0 * std::atan(1.0);
  return angleOfImpl<double>(c, s, pi / 2.0, pi);
}

namespace {
// Beyond this many multiples of m, adding m one step at a time would take
// too long or stop changing a at all (minus infinity, or -1e19 with m = 24
// in single precision: a batch request can carry such a local time), and
// a - trunc(a / m) * m can come out negative or past m.  There the exact
// remainder is taken first; below it the steps are the stated ones, so
// the values that occur in use keep their single-precision results.
constexpr double kStepLimit = 1048576.0;

template <typename T>
T positiveModImpl(T a, T m) {
  if (!(std::fabs(a) < m * static_cast<T>(kStepLimit))) a = std::fmod(a, m);  // NaN for infinities
  while (a < 0) a += m;
  const T q = std::trunc(a / m);
  return a - q * m;
}
}  // namespace

float positiveMod(float a, float m) { return positiveModImpl(a, m); }
double positiveModD(double a, double m) { return positiveModImpl(a, m); }

float relativeLongitude(float lon, float ref) {
  float d = lon - ref;
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

long roundHalfEven(double x) { return std::lrint(x); }  // default rounding mode is to-nearest-even

std::string twoDigits(float x) {
  long v = roundHalfEven(static_cast<double>(x));
  if (v < 0) v = -v;
  std::string text = std::to_string(v);
  if (text.size() == 1) text.insert(text.begin(), '0');
  return text;
}

namespace {
// The power of ten of the first significant digit of a well-formed decimal
// with a non-zero digit ("0.05e3" is 1, "1234" is 3), the exponent held at
// ±100000 so any length of digits reads as far out.
long decimalExponent(std::string_view text) {
  constexpr long kFar = 100000;
  std::size_t i = (text.front() == '+' || text.front() == '-') ? 1 : 0;
  long integerDigits = 0;
  bool significant = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') significant = true;
    if (significant) integerDigits = std::min(integerDigits + 1, kFar);
  }
  long magnitude = integerDigits - 1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    long zeros = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (!significant && text[i] != '0') {
        significant = true;
        magnitude = -std::min(zeros + 1, kFar);
      }
      if (!significant) ++zeros;
    }
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kFar);
    if (negative) exponent = -exponent;
  }
  return magnitude + exponent;
}
}  // namespace

std::optional<float> decimalNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // The form is plain decimal; the conversion may still overflow.
  const std::string s(text.front() == '+' ? text.substr(1) : text);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small is a zero, too large is no number a single can hold.  The
    // decimal order of magnitude tells which, even where no double holds
    // the number either (1e400, 1e-400).
    return decimalExponent(text) < 0 ? std::optional<float>(0.0f) : std::nullopt;
  }
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace quorix
