#pragma once
// The predictions of the 24-hour report: one request at the home local time
// of each UTC hour 0 to 24.  The printed report, the tables, the chart and
// the day form all take their hours from here, so they show the same values.
#include <functional>
#include <vector>

#include "engine/path_prediction.hpp"
#include "prediction/path_outcome.hpp"

namespace quorix {

struct ReportHour {
  float utcHour = 0.0f;  // 0..24, whole hours
  PathRequest request;   // localTime set for the hour
  float homeClock = 0.0f;  // the home zone's clock at that hour, 0..24
  PathOutcome outcome;
};

inline constexpr int kReportHours = 25;

// What the local column beside each UTC hour shows: the home zone's clock
// on the request's date in `year`, or (homeZone false, a run whose time was
// set as mean time) the engine's local mean time.
struct ReportClock {
  int year = 2000;
  bool homeZone = false;
};

// Predicts `base` hour after hour (only its local time changes), handing
// each to `each` before the next is made (so a diagnostic dump printed by
// the predictor comes right before it).
void forEachReportHour(const PathRequest& base, const ReportClock& clock, const Predictor& predict,
                       const std::function<void(const ReportHour&)>& each);

std::vector<ReportHour> predictReportHours(const PathRequest& base, const ReportClock& clock, const Predictor& predict);

}  // namespace quorix
