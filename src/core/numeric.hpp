#pragma once
// Shared numeric helpers and constants.  Every stored real of the program
// is single precision; these helpers take and return float so that a caller
// storing the result gets exactly what the original single-precision
// arithmetic produced.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

// The earth's radius of every range, hop and map ring: the engine's RE, the
// screen's range and the area pictures' range rings all take this one.
inline constexpr double kRadiusOfEarthKm = 6364.0;

// Shared constants, computed once (pi = 4 * atan(1) in single precision).
struct Constants {
  float pi;
  float degreesPerRadian;
  float radiansPerDegree;
  float twoPi;
  float halfPi;
  float earthRadiusKm;  // kRadiusOfEarthKm as a single
};
const Constants& constants();

// |x| >= 0.999999f (bits 3F7FFFEF) gives sign(x) * pi/2 without a square
// root; otherwise atan(x / sqrt(1 - x*x)).
float arcSin(float x);
float arcCos(float x);
// Double-precision twins for the engine, which computes in double from its
// single-precision inputs; same threshold and same case order.
double arcSinD(double x);
double arcCosD(double x);

// Angle in -pi..pi of the vector whose cosine-like part is c and sine-like
// part is s, with the near-axis cases taken first (see numeric.cpp).
float angleOf(float c, float s);
double angleOfD(double c, double s);

// 0 <= result < m for m > 0.
float positiveMod(float a, float m);
double positiveModD(double a, double m);

// lon - ref brought into -180..180 with one correction each way (degrees).
float relativeLongitude(float lon, float ref);

// x rounded half-to-even, without sign, padded to two characters: 7 -> "07",
// -5 -> "05", 123 -> "123".
std::string twoDigits(float x);

// Round half to even to an integer, as the classic runtime's CINT/CLNG.
long roundHalfEven(double x);

// A number as typed on a command line: decimal only (optional sign, digits
// with an optional point, an optional exponent E or e), and finite as a
// single.  Nullopt for anything else ("0x10", "inf", "1e39", "", "1,5").
std::optional<float> decimalNumber(std::string_view text);

// The same bit pattern: 0 and -0 differ (they may take different turns in
// the arithmetic), a NaN equals itself.  Keys of kept work compare so.
inline bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// sign(x): -1, 0 or +1.
template <typename T>
constexpr int signOf(T x) {
  return (x > T(0)) - (x < T(0));
}

}  // namespace quorix
