#pragma once
// quorix87-predict --area: the options, the defaults file, the sea/land
// grid and WORLD.ALL in; the CSV and the pictures out.
#include <iosfwd>
#include <span>
#include <string>

namespace quorix {

// True when the command line asks for an area prediction.
bool isAreaCommand(std::span<const std::string> args);

// Returns one of the kExit statuses (0 done, 1 a file or the engine, 2 options).
int runAreaTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace quorix
