#pragma once
// The path summary: one prediction for the chosen candidate at the current
// date and time, shown in the top three text rows and the side panel, the
// path drawn on the map, and the printed report or short summary when the
// print switches ask for it.
#include "reports/prediction.hpp"

namespace quorix {

struct ProgramContext;

// n is a slot of the candidate list (1..30), its longitude east-positive.
void showPathSummary(ProgramContext& ctx, int n, const Predictor& predict);

}  // namespace quorix
