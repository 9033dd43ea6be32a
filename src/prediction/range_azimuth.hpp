#pragma once
// Great-circle range and azimuth from the home station, in single
// precision as the screen, the printed report and the area maps show them.
#include <utility>

#include "core/records.hpp"

namespace quorix {

// With mode true: (sin(bearing) * d/pi, cos(bearing) * d/pi) for the great
// circle from home to (lat, lon), d the central angle in radians.  With mode
// false: (lat, lon relative to the home meridian).  Degrees in, east-positive.
std::pair<float, float> distanceBearingVector(const Location& home, float lat, float lon, bool mode);

// Range along the chosen great-circle path (on the earth radius the engine
// uses) and the bearing it leaves home on.
struct RangeAzimuth {
  float rangeKm = 0.0f;
  float azimuth = 0.0f;  // 0 <= azimuth < 360
};
RangeAzimuth pathRangeAzimuth(const Location& home, const Location& dx, bool longPath);

// Home and DX within this of each other are one place: there is no path
// between them to predict (a locator square's centre and a position typed
// in it may lie this close).
inline constexpr float kSamePlaceKm = 1.0f;
bool samePlace(const Location& home, const Location& dx);

}  // namespace quorix
