#pragma once
// The one order of work of a path prediction, which the interactive program
// and the batch tool both follow: predict, summarize, show, print.
#include <functional>

#include "core/printer_sink.hpp"
#include "prediction/path_outcome.hpp"
#include "reports/summary.hpp"

namespace quorix {

// The prediction at the run's local time, summarized; then show (the
// screen draws the summary there); then, when the prediction was made,
// the printed 24-hour report if the print switch is on, else the short
// summary if diagnostic mode is on.
PathSummary predictAndReport(PrinterSink& printer, const ReportSubject& subject, const Predictor& predict,
                             const std::function<void(const PathSummary&)>& show);

}  // namespace quorix
