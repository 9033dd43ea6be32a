#pragma once
// The outputs of one command-line prediction once it is made: the text
// summary and printer bytes as they are, or their CSV, JSON or PDF forms,
// to standard output or --output FILE, and the --chart file.
#include <iosfwd>
#include <string>

#include "predict/exit_status.hpp"
#include "predict/tool_options.hpp"
#include "reports/summary.hpp"

namespace quorix {

// printed: the printer bytes the run made (the report or the diagnostic
// summary).  The 24 hours are predicted again when a table or the chart
// needs them.  Returns kExitDone, or kExitFailure with the reason on err.
int writeReportOutputs(const ToolOptions& options, const PathSummary& summary, const RunState& run, const Candidate& dx,
                       const std::string& printed, const Predictor& predict, std::ostream& out, std::ostream& err);

// The chart's title and subtitle lines for the summary's path.
std::string chartTitle(const PathSummary& summary, const Candidate& dx);
std::string chartSubtitle(const PathSummary& summary, const RunState& run);

}  // namespace quorix
