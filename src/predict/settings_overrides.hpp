#pragma once
// The batch tool's settings on the command line (read by the rows of
// tool_options.cpp): home position (degrees or a grid locator), sunspot
// number, power, minimum elevation, method, bands and the time as UTC.  Each given one replaces what the defaults file
// says; with the home given no defaults file is needed (the shipped one's values stand in for it).  Shared by every
// command-line mode of the tool.
#include <optional>
#include <string>
#include <vector>

#include "core/records.hpp"

namespace quorix {

struct SettingsOverrides {
  std::optional<float> homeLat;      // degrees, north-positive
  std::optional<float> homeLonWest;  // degrees, west-positive as typed
  std::optional<std::string> homeGrid;  // a checked locator
  std::optional<float> ssn;          // as typed: negative is a solar flux
  std::optional<float> power;        // W
  std::optional<float> minElevation; // degrees
  std::optional<int> method;         // 1, -1, 2 or -2
  std::vector<float> bands;          // MHz; replaces the band table when given
  std::optional<BandEntry> antenna;  // height, polarisation and gain of every --band row
  std::vector<float> utcHours;       // UTC hours, each once; empty: the time is local
  bool homeGiven() const { return homeGrid.has_value() || (homeLat.has_value() && homeLonWest.has_value()); }
};

// What is missing or contradictory once all options are read ("--home-lat
// needs --home-lon"); empty when all is well.
std::string settingsOverridesProblem(const SettingsOverrides& o);

// The given values over settings (band rows and their derived columns too).
void applySettingsOverrides(const SettingsOverrides& o, ProgramSettings& settings);

// The settings of the shipped QUORIX.DEF, built into the tool (SSN 100,
// 100 W, 3 degrees, MaxiMUF with all hops, ten bands from 1.8 to 28 MHz on
// 10 m horizontal antennas of 0 dBi).
ProgramSettings builtInSettings();

// The settings of a prediction: the defaults file (when it can be read, or
// when it must be: defaultsFileGiven, or no home on the command line), then
// the overrides.  Empty with error set when the file is needed and
// unreadable or wrong.
std::optional<ProgramSettings> settingsWithOverrides(const std::string& defaultsFile, bool defaultsFileGiven,
                                                     const SettingsOverrides& o, std::string& error);

// With --utc, the first UTC hour on the run's parsed date (the UTC date):
// the prediction is for that UTC, the status line shows the home clock then
// (see placeAtUtc).  Call after parseDateTime; nothing without --utc.
void applyUtcTime(const SettingsOverrides& o, RunState& run);

}  // namespace quorix
