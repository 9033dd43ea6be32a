#pragma once
// quorix87-predict's command-line options over the real engine: the settings file,
// the DX by position, prefix or country, and the summary, report or
// diagnostic output.
#include <iosfwd>
#include <span>
#include <string>

namespace quorix {

// Parses, predicts and writes; returns one of the kExit statuses of
// report_mode.hpp.  SEA-MAP.DAT is read from the current directory.
int runCommandLineTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace quorix
