#pragma once
// The path summary as values: one prediction for the chosen place at the
// run's local time and every text the screen, the printer and the batch
// tool show of it.
#include <string>
#include <vector>

#include "core/records.hpp"
#include "reports/path_header.hpp"
#include "prediction/path_outcome.hpp"
#include "prediction/report_hours.hpp"

namespace quorix {

// Whose prediction: the settings (home, sunspot number, band table), the
// run (path direction, parsed date and time, print switches) and the DX,
// longitude east-positive.
struct ReportSubject {
  const ProgramSettings& settings;
  const RunState& run;
  const Candidate& dx;
};

struct PathSummary {
  const ProgramSettings& settings;  // the band rows of the signal tables
  PathRequest request;              // the prediction the summary shows
  ReportClock clock;                // the local column of the report's hours
  float homeClock = 0.0f;           // the home clock's hours at the prediction
  PathOutcome outcome;
  PathHeader header;        // direction, title, range and azimuth
  std::string headingLine;  // "Predicting Short Path to"
  std::string statusLine;   // date, local time and sunspot number
  // Set only when the prediction was made:
  std::string mufLine;      // screen row 2 from column 26
  std::string rangeLine;    // screen row 2 from column 1
  std::string azimuthLine;  // screen row 3 from column 1, with the launch elevation
  std::vector<std::string> signalTableLines;  // the screen table from row 5
};

PathSummary summarize(const ReportSubject& subject, const PathRequest& request, const PathOutcome& outcome);

}  // namespace quorix
