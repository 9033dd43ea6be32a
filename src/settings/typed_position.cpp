#include "settings/typed_position.hpp"

#include "core/text_format.hpp"
#include "core/numeric.hpp"

namespace quorix {

float typedLongitudeToEast(float westLongitude) {
  const float east = -westLongitude;
  // The remainder keeps the sign of the dividend, as the classic MOD did.
  const long tenths = roundHalfEven(east * 10.0f) % 3600;
  float lon = static_cast<float>(tenths) * 0.1f;
  if (lon > 180.0f) lon -= 360.0f;
  if (lon < -180.0f) lon += 360.0f;
  return lon;
}

std::string latLonCandidateName(float lat, float eastLongitude) {
  return "Lat= " + numberText(lat) + " .. Long= " + numberText(-eastLongitude);
}

}  // namespace quorix
