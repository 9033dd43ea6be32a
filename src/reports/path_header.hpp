#pragma once
// The header of a path prediction: title, direction, range and azimuth, and
// the report lines built from them.  Pure text; every real is single
// precision as the screen and the printed report show it.
#include <string>
#include <utility>

#include "reports/prediction.hpp"
#include "core/records.hpp"

namespace quorix {

inline constexpr int kTitleWidth = 49;

// " " + prefix + "  " + name cut to 48 characters plus one blank; shorter
// texts are centred in a field of asterisks.
std::string buildTitle(const std::string& prefix, const std::string& name);

// With mode true: (sin(bearing) * d/pi, cos(bearing) * d/pi) for the great
// circle from home to (lat, lon), d the central angle in radians.  With mode
// false: (lat, lon relative to the home meridian).  Degrees in, east-positive.
std::pair<float, float> distanceBearingVector(const Location& home, float lat, float lon, bool mode);

struct PathHeader {
  std::string direction;  // "Short" or "Long "
  std::string title;
  float rangeKm = 0.0f;
  float azimuth = 0.0f;  // 0 <= azimuth < 360
};

// Range along the chosen great-circle path and the bearing it leaves home on.
struct RangeAzimuth {
  float rangeKm = 0.0f;
  float azimuth = 0.0f;  // 0 <= azimuth < 360
};
RangeAzimuth pathRangeAzimuth(const Location& home, const Location& dx, bool longPath);

PathHeader makePathHeader(const Location& home, const Candidate& dx, bool longPath);

std::string headingText(const std::string& direction);          // 24 characters
std::string mufLineText(const PathPrediction& prediction);       // screen row 2
std::string rangeLineText(float rangeKm);                        // "Range=#####km,#####nm"
std::string azimuthLineText(float azimuth, float elevation);     // "Az=#### El=###.# deg"
std::string statusLineText(const RunState& run, float sunspotNumber);
std::string hourLineText(float localTime, const PathPrediction& prediction);

// The prediction inputs of the path summary for candidate dx at localTime.
PathRequest pathRequestFor(const ProgramSettings& settings, const RunState& run, const Candidate& dx,
                           float localTime);

}  // namespace quorix
