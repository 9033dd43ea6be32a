#pragma once
// The options of quorix87-predict --area: when, which bands, which grid,
// what to write and how to draw it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "area/picture/map_projection.hpp"
#include "area/signal_classes.hpp"
#include "predict/settings_overrides.hpp"

namespace quorix {

struct AreaOptions {
  std::string defaultsFile = "QUORIX.DEF";
  bool defaultsFileGiven = false;
  SettingsOverrides overrides;  // home, SSN, power, ...; its bands and utc stay empty (ours are below)
  std::vector<float> utcHours;  // empty: the system clock's UTC
  std::string date;             // "MM-DD"; empty: today
  int step = 2;                 // degrees
  std::vector<float> bands;     // MHz; empty: every band of the table (see areaBand)
  bool longPath = false;
  HopRule hopRule = HopRule::betterOfTwo;
  AreaQuantity quantity = AreaQuantity::signal;
  std::string csvFile;  // "-": standard output
  std::string pngFile;  // may hold {utc} and {band}
  std::string svgFile;
  Projection projection = Projection::plate;
  int threads = 0;  // 0: one per core
  bool help = false;
};

struct AreaParse {
  std::optional<AreaOptions> options;
  std::string error;  // set when options is empty
};

// The arguments after (or around) --area.
AreaParse parseAreaOptions(std::span<const std::string> args);

// The checks that need the band count: several hours need {utc} in every
// picture name, several bands of a signal picture need {band}.  Empty when
// the names will do, else the complaint.
std::string pictureNameProblem(const AreaOptions& options, std::size_t hours, std::size_t bands);

// A picture file name with {utc} as HHMM and {band} as the band's MHz (or
// the quantity's name).
std::string pictureFileName(const std::string& pattern, float utcHours, const std::string& band);

// "HH:MM" of a UTC hour.
std::string utcText(float utcHours);

std::string areaHelpText();

}  // namespace quorix
