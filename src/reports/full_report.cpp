#include "reports/full_report.hpp"

#include "reports/path_header.hpp"
#include "reports/signal_table.hpp"
#include "core/numeric.hpp"

namespace quorix {

namespace {
void printHeader(PrinterSink& printer, const PathHeader& header, float elevation, const std::string& status) {
  printer.print(headingText(header.direction));
  printer.printLine(header.title);
  printer.print(rangeLineText(header.rangeKm));
  printer.printLine(azimuthLineText(header.azimuth, elevation));
  printer.printLine(status);
}
}  // namespace

HourlyMufList printFullReport(PrinterSink& printer, const ReportSubject& subject, const Predictor& predict,
                              PredictionOutcome* lastOutcome) {
  const ProgramSettings& settings = subject.settings;
  printer.setWidth(80);
  const PathHeader header = makePathHeader(settings.home, subject.dx, subject.run.longPath);
  const std::string status = statusLineText(subject.run, settings.sunspotNumber);
  printHeader(printer, header, subject.run.ELEV, status);
  printer.newLine();

  HourlyMufList muf{};
  PredictionOutcome outcome;
  int k = 0;
  // Whole hours counted in single precision, as the loop bound 24.01 implies.
  for (float hour = 0.0f; hour <= 24.01f; hour += 1.0f) {
    const float localTime = positiveMod(settings.home.lon / 15.0f + hour, 24.0f);
    outcome = predict(makeQuery(settings, subject.run, subject.dx, localTime));
    printer.printLine(hourLineText(localTime, outcome));
    printSignalTable(printer, SignalTableInput{settings, outcome.signals, outcome.Fmuf, outcome.Fluf});
    ++k;
    muf.at(static_cast<std::size_t>(k)) = outcome.Fmuf;
  }
  printer.formFeed();
  printFrequencyChart(printer, header, outcome.ELEV, status, muf, k);
  if (lastOutcome) *lastOutcome = outcome;
  return muf;
}

void printShortSummary(PrinterSink& printer, const ReportSubject& subject, float localTime,
                       const PredictionOutcome& outcome) {
  const ProgramSettings& settings = subject.settings;
  const PathHeader header = makePathHeader(settings.home, subject.dx, subject.run.longPath);
  printHeader(printer, header, outcome.ELEV, statusLineText(subject.run, settings.sunspotNumber));
  printer.printLine(hourLineText(localTime, outcome));
  printer.formFeed();
}

}  // namespace quorix
