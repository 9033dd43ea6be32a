#include "reports/predict_and_report.hpp"

#include "prediction/path_request.hpp"
#include "prediction/range_azimuth.hpp"
#include "prediction/time_rules.hpp"
#include "reports/full_report.hpp"

namespace quorix {

PathSummary predictAndReport(PrinterSink& printer, const ReportSubject& subject, const Predictor& predict,
                             const std::function<void(const PathSummary&)>& show) {
  const PathRequest request = pathRequestFor(subject.settings, subject.run, subject.dx,
                                             engineLocalTime(subject.run, subject.settings.home.lon));
  // Home to home is no path: said in the summary's place, nothing predicted.
  PathOutcome refused;
  refused.status = PredictStatus::samePlace;
  PathSummary summary = summarize(subject, request, samePlace(request.home, request.dx) ? refused : predict(request));
  show(summary);
  if (!summary.outcome.made()) return summary;
  if (subject.run.printToggle) {
    printFullReport(printer, summary, predict);
  } else if (subject.run.diagnosticMode) {
    printShortSummary(printer, summary);
  }
  return summary;
}

}  // namespace quorix
