#include "shell/main_loop.hpp"

#include "prediction/home_zone.hpp"

#include "core/maidenhead.hpp"
#include "platform/platform.hpp"
#include "platform/prompted_input.hpp"
#include "core/text_format.hpp"
#include "reports/path_summary.hpp"
#include "shell/date_time.hpp"
#include "platform/input_panel.hpp"
#include "core/numeric.hpp"
#include "shell/program_context.hpp"
#include "settings/typed_position.hpp"
#include "core/text_tables.hpp"

namespace quorix {

void drawFunctionKeyBar(ProgramContext& ctx) {
  Platform& p = ctx.platform;
  p.locate(ctx.run.mode.textRows, 1);
  for (int i = 1; i <= 9; ++i) {
    p.setTextColour(2, 0);
    p.print(" F" + std::to_string(i));
    int colour = 14;
    if (i == static_cast<int>(MainOption::printSwitch) && ctx.run.printToggle) colour = 11;
    if (i == static_cast<int>(MainOption::longShortPath) && ctx.run.longPath) colour = 12;
    p.setTextColour(colour, 0);
    p.print(functionKeyLabel(i));
  }
}

namespace {
// Thrown by a function-key handler while the loop waits: it abandons the
// wait at once, before the platform hands back any key that came in the
// same read, so that key stays in the buffer for the option to read.
struct WaitAbandoned {};
}  // namespace

MainLoop::MainLoop(ProgramContext& ctx, ProgramServices services) : ctx_(ctx), services_(std::move(services)) {}

void MainLoop::attachHandlers() {
  for (int n = 1; n <= 10; ++n) {
    ctx_.platform.setFunctionKeyHandler(n, [this, n] {
      ctx_.run.selectedOption = n;
      if (!waiting_) return;
      // Inside the auto redraw the picture is finished first; the redraw
      // then ends the wait.
      if (redrawing_) {
        trappedInRedraw_ = true;
        return;
      }
      throw WaitAbandoned{};
    });
    ctx_.platform.enableFunctionKey(n, false);
  }
  ctx_.autoRedraw = [this] { autoRedraw(); };
}

int MainLoop::waitForOption() {
  Platform& p = ctx_.platform;
  services_.showBandMapLegend();
  drawFunctionKeyBar(ctx_);
  // A trapped key's handler runs inside a platform call (the poll, the idle
  // wait, even the enabling) and ends the wait from there; any other key
  // ends it with selectedOption unchanged.
  waiting_ = true;
  trappedInRedraw_ = false;
  try {
    for (int n = 1; n <= 10; ++n) p.enableFunctionKey(n, true);
    for (;;) {
      const std::string key = p.pollKey();
      if (key == extendedKeyText(kF11Code)) ctx_.run.selectedOption = static_cast<int>(MainOption::bandMap);
      if (key == extendedKeyText(kF12Code)) ctx_.run.selectedOption = static_cast<int>(MainOption::spots);
      if (!key.empty()) break;
      services_.pollSpots();
      p.idle();
    }
  } catch (const WaitAbandoned&) {
  }
  waiting_ = false;
  for (int n = 1; n <= 10; ++n) p.enableFunctionKey(n, false);
  p.locate(ctx_.run.mode.textRows, 1);
  p.print(kExecutingMessage);
  p.setTextColour(14, 0);
  return ctx_.run.selectedOption;
}

void MainLoop::run() {
  for (;;) runOption(waitForOption());
}

void MainLoop::predict(const Candidate& dx) {
  // F6 repeats this DX itself: a later lookup refills the candidate slots.
  repeatDx_ = dx;
  shown_.reset();
  shown_.emplace(showPathSummary(ctx_.platform, ReportSubject{ctx_.settings, ctx_.run, dx}, services_.predict,
                                 services_.drawPath));
  showMomentInTitle();
}

void MainLoop::latLonEntry() {
  Platform& p = ctx_.platform;
  clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
  // Both answers are in before the candidate is changed: Escape at either
  // prompt leaves it and the map as they were.
  Candidate c;
  try {
    EscapeLeavesPrompts escape(p);
    p.printLine("Enter DX Lat(+N/-S)");
    // A grid locator answers both questions; a number is the latitude.
    const std::string answer = p.inputAccepted(
        "", [](std::string_view line) { return readNumberAnswer(line) || typedLocator(line); });
    if (const std::optional<std::string> locator = typedLocator(answer)) {
      const LocatorSquare square = *locatorSquare(*locator);
      c.lat = static_cast<float>(square.centreLat());
      c.lon = static_cast<float>(square.centreLon());
      c.name = gridCandidateName(*locator);
    } else {
      const float lat = *readNumberAnswer(answer);
      clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
      p.printLine("Enter DX Lon(+W/-E)");
      const float lon = typedLongitudeToEast(p.inputNumber(""));
      c.lat = lat;
      c.lon = lon;
      c.name = latLonCandidateName(lat, lon);
    }
  } catch (const PromptEscaped&) {
    clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
    return;
  }
  ctx_.run.candidates[1] = c;
  clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
  predict(ctx_.run.candidates[1]);
}

std::function<void()> MainLoop::recomposeKeepingPrediction() {
  std::optional<PathSummary> shown;
  if (shown_) shown.emplace(*shown_);
  return [this, shown] {
    composeMap();
    if (!shown) return;
    showSummaryAgain(ctx_.platform, *shown, services_.drawPath);
    shown_.emplace(*shown);
  };
}

void MainLoop::composeMap() {
  shown_.reset();  // the path and the date line go with the old picture
  parseDateTime(ctx_.run);
  services_.composeMap();
  showMomentInTitle();
}

// The screens stay as they were; the title says which UTC the map and the
// predictions are for.
void MainLoop::showMomentInTitle() {
  std::string title = "QUORIX87 \u2014 " + utcText(ctx_.run.momentSeconds);
  if (!ctx_.sunspotNote.empty()) title += " \u2014 " + ctx_.sunspotNote;
  ctx_.platform.setTitle(title);
}

void MainLoop::realTime() {
  ctx_.platform.timerOn(true);
  takeSystemDateTime(ctx_);
  services_.prepareMapScreen();
  composeMap();
}

void MainLoop::autoRedraw() {
  {
    struct Redrawing {
      bool& flag;
      explicit Redrawing(bool& f) : flag(f) { flag = true; }
      ~Redrawing() { flag = false; }
    } mark(redrawing_);
    takeSystemDateTime(ctx_);
    services_.prepareMapScreen();
    composeMap();
  }
  ctx_.platform.timerOn(true);
  if (trappedInRedraw_ && waiting_) {
    trappedInRedraw_ = false;
    throw WaitAbandoned{};
  }
}

void MainLoop::runOption(int option) {
  RunState& run = ctx_.run;
  switch (static_cast<MainOption>(option)) {
    case MainOption::prefixLookup: {
      const int n = services_.lookupByPrefix();
      if (n > 0) {
        run.rememberedDx = n;
        predict(run.candidates[n]);
      } else {
        shortDelay();
      }
      break;
    }
    case MainOption::countryLookup: {
      const int n = services_.lookupByCountry();
      if (n > 0) {
        predict(run.candidates[n]);
      } else {
        shortDelay();
      }
      break;
    }
    case MainOption::latLonEntry:
      latLonEntry();
      break;
    case MainOption::fixedDateTime: {
      // Escape at either prompt leaves the date, the time, the clock's
      // redraw and the map as they were.
      const bool timerWasOn = ctx_.platform.timerIsOn();
      ctx_.platform.timerOn(false);
      clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
      try {
        EscapeLeavesPrompts escape(ctx_.platform);
        enterDateTime(ctx_);
      } catch (const PromptEscaped&) {
        clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
        ctx_.platform.timerOn(timerWasOn);
        break;
      }
      composeMap();
      break;
    }
    case MainOption::realTime:
      realTime();
      break;
    case MainOption::longShortPath:
      run.longPath = !run.longPath;
      if (repeatDx_) {
        clearInputPanel(ctx_.platform, ctx_.run.mode.textRows);
        predict(*repeatDx_);
      }
      break;
    case MainOption::changeParameters:
      // No auto redraw over the settings pages: the map is not on the screen
      // then. Accepting the menu arms the timer again.
      ctx_.platform.timerOn(false);
      ctx_.platform.clearScreen();
      // After a rebuild a key that is no function key repeats the prefix
      // lookup.
      if (services_.runOptionsMenu()) run.selectedOption = static_cast<int>(MainOption::prefixLookup);
      realTime();
      break;
    case MainOption::printSwitch:
      run.printToggle = !run.printToggle;
      break;
    case MainOption::quit:
      throw ProgramExit(0, "Quit");
    case MainOption::diagnosticSwitch:
      run.diagnosticMode = !run.diagnosticMode;
      break;
    case MainOption::bandMap:
      // The prediction on the screen stays: shown again over the map the
      // band map shades (or gives back).
      services_.bandMap(recomposeKeepingPrediction());
      break;
    case MainOption::spots:
      services_.spots(recomposeKeepingPrediction(), [this](const Candidate& dx) { predict(dx); });
      break;
  }
}

}  // namespace quorix
