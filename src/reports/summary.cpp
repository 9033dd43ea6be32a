#include "reports/summary.hpp"

#include "reports/full_report.hpp"
#include "reports/signal_table.hpp"

namespace quorix {

PathSummary summarize(const ReportSubject& subject, const PathRequest& request, const PathOutcome& outcome) {
  PathSummary s{subject.settings, request, outcome, {}, {}, {}, {}, {}, {}, {}};
  s.header = makePathHeader(subject.settings.home, subject.dx, subject.run.longPath);
  s.headingLine = headingText(s.header.direction);
  s.statusLine = statusLineText(subject.run, subject.settings.sunspotNumber);
  if (!outcome.made()) return s;
  const PathPrediction& p = outcome.prediction;
  s.mufLine = mufLineText(p);
  s.rangeLine = rangeLineText(s.header.rangeKm);
  s.azimuthLine = azimuthLineText(s.header.azimuth, p.ELEV);
  s.signalTableLines = screenSignalTableLines(SignalTableInput{subject.settings, outcome.signals, p.Fmuf, p.Fluf});
  return s;
}

PathSummary predictAndReport(PrinterSink& printer, const ReportSubject& subject, const Predictor& predict,
                             const std::function<void(const PathSummary&)>& show) {
  const PathRequest request = pathRequestFor(subject.settings, subject.run, subject.dx, subject.run.localHours);
  PathSummary summary = summarize(subject, request, predict(request));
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
