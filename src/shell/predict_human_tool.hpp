#pragma once
// quorix87-predict's human options over the real engine: the settings file,
// a typed DX position, and the summary, report or diagnostic output.
#include <iosfwd>
#include <span>
#include <string>

namespace quorix {

// True when any argument is one of the human options.
bool wantsHumanPrediction(std::span<const std::string> args);

// Parses, predicts and writes; returns the exit status (0, 1 file or
// engine failure, 2 usage error).  SEA-MAP.DAT is read from the current
// directory.
int runHumanPredictTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace quorix
