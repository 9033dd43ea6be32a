#pragma once
// The predictions of the 24-hour report: the summary's request at the home
// local time of each UTC hour 0 to 24.  The printed report, the tables and
// the chart all take their hours from here, so they show the same values.
#include <functional>
#include <vector>

#include "reports/prediction.hpp"
#include "reports/summary.hpp"

namespace quorix {

struct ReportHour {
  float utcHour = 0.0f;  // 0..24, whole hours
  PathRequest request;   // localTime set for the hour
  PathOutcome outcome;
};

inline constexpr int kReportHours = 25;

// The home station's local clock time when the UTC hour is utcHour: home
// longitude (east-positive) / 15 + utcHour brought into 0..24, computed as
// one expression in double and rounded once to the single it is kept in, as
// the engine computes its GMT from it the other way.  Rounded in two steps
// in single precision the time could come back from the engine as GMT 24.0
// for the 25th hour (and 0.0 for the first), though both are hour 0.  A time
// that rounds up to 24 is 0.
float localTimeAtUtcHour(float homeLonEast, float utcHour);

// Predicts hour after hour, handing each to `each` before the next is made
// (so a diagnostic dump printed by the predictor comes right before it).
void forEachReportHour(const PathSummary& summary, const Predictor& predict,
                       const std::function<void(const ReportHour&)>& each);

std::vector<ReportHour> predictReportHours(const PathSummary& summary, const Predictor& predict);

}  // namespace quorix
