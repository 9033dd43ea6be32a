#pragma once
// The engine's request for a path prediction, made from the settings (home,
// method, sunspot number), the run (path direction, parsed date) and the DX.
#include "core/records.hpp"
#include "engine/path_prediction.hpp"

namespace quorix {

// The prediction inputs of the path summary for candidate dx (longitude
// east-positive) at the home local time localTime.
PathRequest pathRequestFor(const ProgramSettings& settings, const RunState& run, const Candidate& dx, float localTime);

}  // namespace quorix
