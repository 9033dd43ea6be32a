#pragma once
// The header of a path prediction: title, direction, range and azimuth, and
// the report lines built from them.  Pure text; every real is single
// precision as the screen and the printed report show it.
#include <string>

#include "core/records.hpp"
#include "engine/path_prediction.hpp"

namespace quorix {

inline constexpr int kTitleWidth = 49;

// " " + prefix + "  " + name cut to 48 characters plus one blank; shorter
// texts are centred in a field of asterisks.
std::string buildTitle(const std::string& prefix, const std::string& name);

struct PathHeader {
  std::string direction;  // "Short" or "Long "
  std::string title;
  float rangeKm = 0.0f;
  float azimuth = 0.0f;  // 0 <= azimuth < 360
};

PathHeader makePathHeader(const Location& home, const Candidate& dx, bool longPath);

std::string headingText(const std::string& direction);          // 24 characters
std::string mufLineText(const PathPrediction& prediction);       // screen row 2
std::string rangeLineText(float rangeKm);                        // "Range=#####km,#####nm"
std::string azimuthLineText(float azimuth, float elevation);     // "Az=#### El=###.# deg"
std::string statusLineText(const RunState& run, float sunspotNumber);
std::string hourLineText(float localTime, const PathPrediction& prediction);

}  // namespace quorix
