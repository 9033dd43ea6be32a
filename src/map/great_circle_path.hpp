#pragma once
// The great-circle path from home to the DX station on the map, the short
// or the long way round.  It lies on top of the composed map and is erased
// by drawing the previous one again in black.
#include <array>

#include "core/records.hpp"

namespace quorix {

inline constexpr int kPathPoints = 101;
inline constexpr int kPathColour = 13;

// Points 1..101 (x relative longitude, y latitude, degrees) along the path:
// from home (t = 0) to the DX at t = pi/2 (short) or t = -3 pi/2 (long).
// A point where the path vector has zero length (DX at the antipode) has
// no direction; it repeats the point before it, so it draws nothing.
struct PathPoints {
  std::array<float, kPathPoints + 1> x{};
  std::array<float, kPathPoints + 1> lat{};
};
PathPoints greatCirclePoints(const Location& home, float dxLat, float dxLonEast, bool longPath);

}  // namespace quorix
