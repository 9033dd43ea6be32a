#include "reports/path_summary.hpp"

#include <string>

#include "platform/platform.hpp"
#include "reports/path_header.hpp"
#include "reports/predict_and_report.hpp"

namespace quorix {

namespace {

// A report the printer did not take is said on screen, once for the whole
// report, at the foot of the panel beside the map.
void showPrintingTrouble(Platform& screen) {
  const PrintingTrouble trouble = screen.takePrintingTrouble();
  if (trouble.message.empty()) return;
  const int rows = screen.textRows();
  screen.setTextColour(12, 0);
  screen.locate(rows - 2, 1);
  screen.print("Printer Output Failed   ");
  screen.locate(rows - 1, 1);
  screen.print(trouble.keptInDefaultFile ? "Page Kept in QUORIX.PRN " : "Page Not Printed        ");
  screen.setTextColour(14, 0);
}

void showFailure(Platform& screen, const PathSummary& summary) {
  // Nothing to show, draw or print: the reason takes the MUF line's place,
  // and the range and bearing of an earlier DX must not stand beside it.
  screen.locate(2, 26);
  screen.printLine(std::string(54, ' '));
  screen.locate(2, 26);
  screen.printLine(("No prediction: " + std::string(statusMessage(summary.outcome.status))).substr(0, 54));
  screen.locate(1, 1);
  screen.print(summary.headingLine);
  for (int row = 2; row <= 3; ++row) {
    screen.locate(row, 1);
    screen.print(std::string(24, ' '));
  }
}

void showMade(Platform& screen, const PathSummary& summary) {
  screen.locate(2, 26);
  screen.printLine(std::string(54, ' '));
  screen.locate(2, 26);
  screen.printLine(summary.mufLine);
  screen.locate(1, 1);
  screen.printLine(summary.headingLine);
  screen.locate(2, 1);
  screen.print(std::string(24, ' '));
  screen.locate(2, 1);
  screen.print(summary.rangeLine);
  screen.locate(3, 1);
  screen.print(std::string(24, ' '));
  screen.locate(3, 1);
  screen.print(summary.azimuthLine);
  screen.setTextColour(14, 0);
  screen.locate(5, 1);
  screen.setTextColour(14, 0);
  for (const std::string& line : summary.signalTableLines) screen.printLine(line);
}

void showSummary(Platform& screen, const PathSummary& summary, const PathDrawer& drawPath) {
  screen.locate(1, 26);
  screen.print(std::string(54, ' '));
  screen.locate(1, 26);
  screen.setTextColour(14, 0);
  screen.print(summary.header.title);
  if (!summary.outcome.made()) {
    showFailure(screen, summary);
    return;
  }
  showMade(screen, summary);
  drawPath(summary.request.dx.lat, summary.request.dx.lon);
}

}  // namespace

PathSummary showPathSummary(Platform& screen, const ReportSubject& subject, const Predictor& predict,
                            const PathDrawer& drawPath) {
  screen.takePrintingTrouble();  // what went wrong before belongs to an earlier report
  PathSummary made = predictAndReport(screen.printer(), subject, predict,
                                      [&](const PathSummary& summary) { showSummary(screen, summary, drawPath); });
  showPrintingTrouble(screen);
  return made;
}

void showSummaryAgain(Platform& screen, const PathSummary& summary, const PathDrawer& drawPath) {
  showSummary(screen, summary, drawPath);
}

}  // namespace quorix
