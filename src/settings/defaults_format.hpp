#pragma once
// QUORIX.DEF as text: the exact bytes the program writes, and the reading
// of such a file (and of looser hand-made ones) into settings.  Pure; the
// file itself is handled in defaults_file.hpp.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/data_file_names.hpp"
#include "core/records.hpp"

namespace quorix {

// Far more than 23 lines of items can take; a larger file is no defaults file.
inline constexpr std::size_t kDefaultsFileMaxBytes = std::size_t{1} << 20;

// 23 CR LF lines: mode name; latitude, longitude, sunspot number and redraw
// interval in 14-column zones; home and DX record of all ten band rows;
// power, minimum elevation angle, methodCode.
std::string formatDefaults(const ProgramSettings& settings);

struct DefaultsParseResult {
  bool ok = false;
  ProgramSettings settings;  // the complete new settings when ok
  std::string error;         // what is wrong, e.g. "line 7: the home antenna height is not a number"
};

// Reads all items of the file over a copy of `previous`: band rows whose
// frequency is 1 or less are dropped, rows after the kept ones keep what
// `previous` held, and the wavelengths of the kept rows are computed.  A
// file that ends early, or a number item that is not a number, gives
// ok = false and leaves nothing half-read.
DefaultsParseResult parseDefaults(std::string_view text, const ProgramSettings& previous);

// What in settings read from a defaults file lies outside the limits the
// options menu keeps (latitude, longitude, sunspot number, power, minimum
// elevation), named by its line and item: "line 2: the home latitude is out
// of range (-90 to 90)".  Empty when nothing does.  The program refuses
// such a file as it refuses one it cannot read; the batch tool, whose
// options may replace the values, leaves them to the engine's own checks.
std::string menuLimitProblem(const ProgramSettings& settings);

}  // namespace quorix
