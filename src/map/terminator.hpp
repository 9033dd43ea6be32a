#pragma once
// The solar terminator: the day/night line for the current date and local
// time, the shading of the sunlit side and the status line under the
// prediction header.  The solar position is a short closed-form
// approximation; the line is the circle 90 degrees from the sub-solar point.
#include <functional>
#include <span>
#include <vector>

namespace quorix {

struct SolarPosition {
  float seasonAngle;          // radians
  float declination;          // radians
  float localNoon;            // hours of the home's local mean time
  float subSolarLongitude;    // radians, east-positive
};
SolarPosition solarPosition(int monthIndex, float dayOfMonth, float localHours, float homeLonEast);

struct MapPoint {
  float x;    // longitude relative to home, degrees
  float lat;  // degrees
};

// The terminator as drawn: pieces of polyline (a piece ends at +-185 where
// the line crosses the map edge), and the seed of the sunlit-side fill.
struct TerminatorLine {
  std::vector<std::vector<MapPoint>> pieces;
  MapPoint sunlitSeed;
};
TerminatorLine terminatorLine(const SolarPosition& sun, float homeLonEast);

// The walk itself: each finished piece is handed over as points 1..n of
// the relative-longitude and latitude arrays; returns the sunlit seed.
using TerminatorPieceSink = std::function<void(std::span<const float> xs, std::span<const float> lats, int n)>;
MapPoint walkTerminator(const SolarPosition& sun, float homeLonEast, const TerminatorPieceSink& draw);

}  // namespace quorix
