#pragma once
// The path summary on the screen: one prediction for the chosen place at
// the current date and time, shown in the top three text rows and the side
// panel, the path drawn on the map, and the printed report or short summary
// when the print switches ask for it.
#include <functional>

#include "prediction/path_outcome.hpp"
#include "reports/summary.hpp"

namespace quorix {

class Platform;

// Draws the great-circle path to (lat, lon east-positive) on the map.
using PathDrawer = std::function<void(float lat, float lonEast)>;

// Returns what was shown; the printer is the platform's.
PathSummary showPathSummary(Platform& screen, const ReportSubject& subject, const Predictor& predict,
                            const PathDrawer& drawPath);

// A summary shown again as showPathSummary showed it (texts and path),
// without predicting or printing, for a map composed anew under it.
void showSummaryAgain(Platform& screen, const PathSummary& summary, const PathDrawer& drawPath);

}  // namespace quorix
