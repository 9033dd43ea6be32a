#pragma once
// The printed output of a path prediction: the 24-hour report (one
// prediction per UTC hour 0..24 with its signal table, then the frequency
// chart page) and the short summary that diagnostic mode prints after the
// engine's dump.
#include "core/printer_sink.hpp"
#include "reports/frequency_chart.hpp"
#include "reports/prediction.hpp"
#include "core/records.hpp"

namespace quorix {

struct ReportSubject {
  const ProgramSettings& settings;
  const RunState& run;  // longPath, parsed date, status digits, ELEV of the last prediction
  const Candidate& dx;  // longitude east-positive
};

// Runs predict 25 times (local time of UTC hours 0..24) and prints every
// hour.  Returns the hourly MUF list the chart was drawn from; the last
// outcome (hour 24) is left in lastOutcome when given.
HourlyMufList printFullReport(PrinterSink& printer, const ReportSubject& subject, const Predictor& predict,
                              PredictionOutcome* lastOutcome = nullptr);

// Heading and title, range and azimuth, status, the hour line of the
// prediction just made at localTime, then a form feed.
void printShortSummary(PrinterSink& printer, const ReportSubject& subject, float localTime,
                       const PredictionOutcome& outcome);

}  // namespace quorix
