#include "reports/path_summary.hpp"

#include <string>

#include "platform/platform.hpp"
#include "reports/full_report.hpp"
#include "reports/path_header.hpp"
#include "reports/signal_table.hpp"
#include "shell/program_context.hpp"

namespace quorix {

void showPathSummary(ProgramContext& ctx, int n, const Predictor& predict) {
  Platform& screen = ctx.platform;
  RunState& run = ctx.run;
  const ProgramSettings& settings = ctx.settings;
  const Candidate dx = run.candidates[n];
  run.currentDx = Location{dx.lat, dx.lon};

  screen.locate(1, 26);
  screen.print(std::string(54, ' '));
  screen.locate(1, 26);
  screen.setTextColour(14, 0);
  screen.print(buildTitle(dx.prefix, dx.name));

  const float localTime = run.localHours;
  const PredictionOutcome outcome = predict(makeQuery(settings, run, dx, localTime));
  if (!outcome.failure.empty()) {
    // Nothing to show, draw or print: the reason takes the MUF line's place,
    // and the range and bearing of an earlier DX must not stand beside it.
    screen.locate(2, 26);
    screen.printLine(std::string(54, ' '));
    screen.locate(2, 26);
    screen.printLine(("No prediction: " + outcome.failure).substr(0, 54));
    screen.locate(1, 1);
    screen.print(headingText(run.longPath ? "Long " : "Short"));
    for (int row = 2; row <= 3; ++row) {
      screen.locate(row, 1);
      screen.print(std::string(24, ' '));
    }
    return;
  }
  run.ELEV = outcome.ELEV;
  run.signals = outcome.signals;

  screen.locate(2, 26);
  screen.printLine(std::string(54, ' '));
  screen.locate(2, 26);
  screen.printLine(mufLineText(outcome));

  const PathHeader header = makePathHeader(settings.home, dx, run.longPath);
  screen.locate(1, 1);
  screen.printLine(headingText(header.direction));
  screen.locate(2, 1);
  screen.print(std::string(24, ' '));
  screen.locate(2, 1);
  screen.print(rangeLineText(header.rangeKm));
  screen.locate(3, 1);
  screen.print(std::string(24, ' '));
  screen.locate(3, 1);
  screen.print(azimuthLineText(header.azimuth, outcome.ELEV));
  screen.setTextColour(14, 0);

  showSignalTable(screen, SignalTableInput{settings, outcome.signals, outcome.Fmuf, outcome.Fluf});

  if (ctx.map.drawPath) ctx.map.drawPath(dx.lat, dx.lon);

  const ReportSubject subject{settings, run, dx};
  if (run.printToggle) {
    PredictionOutcome last;
    printFullReport(screen.printer(), subject, predict, &last);
    run.ELEV = last.ELEV;
    run.signals = last.signals;
  } else if (run.diagnosticMode) {
    printShortSummary(screen.printer(), subject, localTime, outcome);
  }
}

}  // namespace quorix
