#pragma once
// The printed output of a path prediction: the 24-hour report (one
// prediction per UTC hour 0..24 with its signal table, then the frequency
// chart page) and the short summary that diagnostic mode prints after the
// engine's dump.
#include "core/printer_sink.hpp"
#include "reports/frequency_chart.hpp"
#include "prediction/path_outcome.hpp"
#include "reports/summary.hpp"

namespace quorix {

// Runs predict 25 times (the summary's request at the local time of UTC
// hours 0..24) and prints every hour under the summary's header and launch
// elevation.  Returns the hourly MUF list the chart was drawn from.
HourlyMufList printFullReport(PrinterSink& printer, const PathSummary& summary, const Predictor& predict);

// Heading and title, range and azimuth, status, the hour line of the
// summary's own prediction, then a form feed.
void printShortSummary(PrinterSink& printer, const PathSummary& summary);

}  // namespace quorix
