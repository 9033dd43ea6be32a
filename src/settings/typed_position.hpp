#pragma once
// A DX position typed by the operator, as the latitude/longitude option
// stores and names it.
#include <string>

namespace quorix {

// The typed longitude (west-positive) as the program holds it: east-positive,
// rounded to tenths and brought within -180..180.
float typedLongitudeToEast(float westLongitude);

// "Lat= " + latitude + " .. Long= " + west longitude, both in STR$ form.
std::string latLonCandidateName(float lat, float eastLongitude);

}  // namespace quorix
