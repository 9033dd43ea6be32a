#pragma once
// The options of quorix87-predict --area: when, which bands, which grid,
// what to write and how to draw it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "area/picture/map_projection.hpp"
#include "core/data_file_names.hpp"
#include "area/signal_classes.hpp"
#include "predict/tool_options.hpp"

namespace quorix {

// Every option of the tool; --area reads those of kAreaMode (its bands
// and hours are the overrides' bands and utcHours).
using AreaOptions = ToolOptions;

struct AreaParse {
  std::optional<AreaOptions> options;
  std::string error;  // set when options is empty
};

// The arguments after (or around) --area, with what they say together
// checked (one file name for two outputs is refused).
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

// The settings overrides of the area's table: its --band rows and --utc
// hours are the area's own (a band keeps its table row's antennas), not a
// new band table.
SettingsOverrides areaTableOverrides(const AreaOptions& options);

}  // namespace quorix
