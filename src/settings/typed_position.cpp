#include "settings/typed_position.hpp"

#include <cmath>

#include "core/text_format.hpp"
#include "core/maidenhead.hpp"
#include "core/typed_answer.hpp"

namespace quorix {

float typedLongitudeToEast(float westLongitude) {
  const float east = -westLongitude;
  const float tenths = east * 10.0f;
  // Rounding (half to even) and the remainder are done on the exact float
  // value; a float of that size is already whole, so the double arithmetic
  // here is exact, also far beyond the range of an integer.  The remainder
  // keeps the sign of the dividend, as the classic MOD did.
  const double whole = std::nearbyint(static_cast<double>(tenths));
  const double rest = std::fmod(whole, 3600.0);
  float lon = static_cast<float>(rest) * 0.1f;
  if (lon > 180.0f) lon -= 360.0f;
  if (lon < -180.0f) lon += 360.0f;
  return lon + 0.0f;  // a typed 0 must not come back as -0
}

std::string latLonCandidateName(float lat, float eastLongitude) {
  return "Lat= " + numberText(lat) + " .. Long= " + numberText(-eastLongitude);
}

std::optional<std::string> typedLocator(std::string_view line) {
  const std::optional<std::string> text = readTextAnswer(line);
  if (!text) return std::nullopt;
  return canonicalLocator(*text);
}

std::string gridCandidateName(const std::string& locator) { return "Grid " + locator; }

}  // namespace quorix
