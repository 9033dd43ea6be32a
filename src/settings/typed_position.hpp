#pragma once
// A DX position typed by the operator, as the latitude/longitude option
// stores and names it.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

// The typed longitude (west-positive) as the program holds it: east-positive,
// in tenths of a degree, within -180..180; the home longitude of the options
// menu and the DX longitude of the latitude/longitude option alike.  Typing
// 9.9 stores the float nearest -99 * 0.1f (written -9.900001), because the
// program computes it in single precision.
float typedLongitudeToEast(float westLongitude);

// "Lat= " + latitude + " .. Long= " + west longitude, both in STR$ form.
std::string latLonCandidateName(float lat, float eastLongitude);

// A typed answer that is a grid locator (outer blanks dropped, either
// case), in its canonical spelling; empty for any other answer.
std::optional<std::string> typedLocator(std::string_view line);

// "Grid " + the locator, the name of a DX given as a grid square.
std::string gridCandidateName(const std::string& locator);

}  // namespace quorix
