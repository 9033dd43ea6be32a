#include "reports/full_report.hpp"

#include "core/numeric.hpp"
#include "reports/path_header.hpp"
#include "reports/signal_table.hpp"

namespace quorix {

namespace {
void printHeader(PrinterSink& printer, const PathSummary& summary, float elevation) {
  printer.print(summary.headingLine);
  printer.printLine(summary.header.title);
  printer.print(rangeLineText(summary.header.rangeKm));
  printer.printLine(azimuthLineText(summary.header.azimuth, elevation));
  printer.printLine(summary.statusLine);
}
}  // namespace

HourlyMufList printFullReport(PrinterSink& printer, const PathSummary& summary, const Predictor& predict) {
  const ProgramSettings& settings = summary.settings;
  printer.setWidth(80);
  printHeader(printer, summary, summary.outcome.prediction.ELEV);
  printer.newLine();

  HourlyMufList muf{};
  PathOutcome outcome;
  PathRequest request = summary.request;
  int k = 0;
  // Whole hours counted in single precision, as the loop bound 24.01 implies.
  for (float hour = 0.0f; hour <= 24.01f; hour += 1.0f) {
    request.localTime = positiveMod(settings.home.lon / 15.0f + hour, 24.0f);
    outcome = predict(request);
    const PathPrediction& p = outcome.prediction;
    printer.printLine(hourLineText(request.localTime, p));
    printSignalTable(printer, SignalTableInput{settings, outcome.signals, p.Fmuf, p.Fluf});
    ++k;
    muf.at(static_cast<std::size_t>(k)) = p.Fmuf;
  }
  printer.formFeed();
  printFrequencyChart(printer, summary.header, outcome.prediction.ELEV, summary.statusLine, muf, k);
  return muf;
}

void printShortSummary(PrinterSink& printer, const PathSummary& summary) {
  printHeader(printer, summary, summary.outcome.prediction.ELEV);
  printer.printLine(hourLineText(summary.request.localTime, summary.outcome.prediction));
  printer.formFeed();
}

}  // namespace quorix
