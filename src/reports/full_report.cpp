#include "reports/full_report.hpp"

#include "reports/path_header.hpp"
#include "prediction/report_hours.hpp"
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
  float lastElevation = 0.0f;
  int k = 0;
  forEachReportHour(summary.request, summary.clock, predict, [&](const ReportHour& hour) {
    const PathPrediction& p = hour.outcome.prediction;
    printer.printLine(hourLineText(hour.homeClock, p));
    printSignalTable(printer, SignalTableInput{settings, hour.outcome.signals, p.Fmuf, p.Fluf});
    ++k;
    muf.at(static_cast<std::size_t>(k)) = p.Fmuf;
    lastElevation = p.ELEV;
  });
  printer.formFeed();
  printFrequencyChart(printer, summary.header, lastElevation, summary.statusLine, muf, k);
  return muf;
}

void printShortSummary(PrinterSink& printer, const PathSummary& summary) {
  printHeader(printer, summary, summary.outcome.prediction.ELEV);
  printer.printLine(hourLineText(summary.homeClock, summary.outcome.prediction));
  printer.formFeed();
}

}  // namespace quorix
