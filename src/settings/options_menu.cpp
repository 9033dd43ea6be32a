#include "settings/options_menu.hpp"

#include <cmath>

#include "core/data_file_names.hpp"
#include "core/maidenhead.hpp"
#include "core/typed_answer.hpp"
#include "platform/platform.hpp"
#include "settings/band_table_screen.hpp"
#include "settings/defaults_file.hpp"
#include "settings/graphics_mode_setup.hpp"
#include "settings/menu_keys.hpp"
#include "settings/options_menu_page.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"
#include "core/text_tables.hpp"

namespace quorix {

namespace {

// Asks until `acceptable` holds, with a short line after each refusal.  An
// empty answer keeps the value shown on the page.
template <typename Acceptable>
float inputNumberIn(Platform& p, std::string_view prompt, std::string_view refusal, float shown,
                    Acceptable acceptable) {
  for (;;) {
    const std::optional<float> v = inputNumberOrKeep(p, prompt);
    if (!v) return shown;
    if (acceptable(*v)) return *v;
    p.printLine(refusal);
  }
}

// A sunspot number, or a solar flux typed negative, until the number (after
// the conversion) lies in the engine's range.  A flux of some 1e13 or more
// overflows the conversion and is named as such.  An empty answer keeps it.
float inputSunspotNumber(Platform& p, float shown) {
  for (;;) {
    const std::optional<float> typed = inputNumberOrKeep(p, "Enter New Sunspot Number (negative for Solar Flux)");
    if (!typed) return shown;
    const float ssn = fluxToSunspot(*typed);
    if (sunspotNumberInRange(ssn)) return ssn;
    p.printLine(std::isfinite(ssn) ? "Sunspot number must be from 0 to 400" : "Solar flux is too large");
  }
}

void drawMenuPage(Platform& p, const ProgramSettings& settings) {
  p.enterMode(0);
  p.clearScreen();
  p.setTextColour(14, 0);
  const std::vector<std::string> lines = optionsMenuLines(settings);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) p.printLine(lines[i]);
  p.print(lines.back());
}

// The latitude prompt also takes a grid locator, which answers both
// questions with its square's centre.  An empty answer keeps the latitude
// (longitude) shown.
void changeHomeLocation(Platform& p, ProgramSettings& settings, RunState& run) {
  bool typed = false;  // either answer given: the map is drawn anew, as for any typed home
  constexpr std::string_view kLatitudePrompt = "Enter Home Latitude  (Positive For North Latitude,  Negative South) ";
  for (;;) {
    const std::string answer = p.inputAccepted(kLatitudePrompt, [](std::string_view line) {
      return blankAnswer(line) || readNumberAnswer(line) || typedLocator(line);
    });
    if (const std::optional<std::string> locator = typedLocator(answer)) {
      const LocatorSquare square = *locatorSquare(*locator);
      settings.home = {static_cast<float>(square.centreLat()), static_cast<float>(square.centreLon())};
      run.mapRebuildNeeded = true;
      return;
    }
    if (blankAnswer(answer)) break;
    const float lat = *readNumberAnswer(answer);
    if (homeLatitudeInRange(lat)) {
      settings.home.lat = lat;
      typed = true;
      break;
    }
    p.printLine("Latitude must be from -90 to 90");
  }
  const std::optional<float> typedWest = [&]() -> std::optional<float> {
    for (;;) {
      const std::optional<float> v = inputNumberOrKeep(
          p, "Enter Home Longitude (Positive For West  Longitude, Negative East) ");
      if (!v || std::isfinite(*v)) return v;
      p.printLine("Longitude must be a number");
    }
  }();
  if (typedWest) settings.home.lon = typedLongitudeToEast(*typedWest);
  if (typed || typedWest) run.mapRebuildNeeded = true;
}

void chooseGraphicsType(Platform& p, ProgramSettings& settings, RunState& run) {
  p.printLine("Graphics Types ");
  const auto& names = graphicsTypeNames();
  for (int i = 1; i <= 6; ++i) {
    const std::string number = numberItem(static_cast<float>(i));
    p.printLine(number + zoneStep(number.size()) + names[static_cast<std::size_t>(i - 1)]);
  }
  int choice = 0;
  while (choice < 1 || choice > 6) {
    p.printUsing("Enter Graphics Type ( 1-## )", {6.0}, false);
    choice = inputWholeNumber(p, "");
  }
  settings.graphicsModeName = upperAscii(names[static_cast<std::size_t>(choice - 1)]);
  run.mapRebuildNeeded = true;
}

void choosePropagationMethod(Platform& p, ProgramSettings& settings) {
  std::optional<int> code;
  for (;;) {
    code = wholeNumber(p.inputNumber("Use MaxiMUF (1*) or MiniMUF (2) Propagation Method"));
    // Asked again for a method there is none of (7, -3), which the file
    // would then be refused for.
    if (code && (*code == 0 || methodCodeInRange(*code))) break;
    p.printLine(code ? "Method must be 1 or 2" : "Overflow");
  }
  settings.methodCode = *code == 0 ? 1 : *code;
  const std::string bounces = p.inputText("Calculate MUF Using All Hops (A*) or Only The Path Ends (E)");
  if (bounces == "E" || bounces == "e") settings.methodCode = -settings.methodCode;
}

// One change item of the page; false for a key that accepts the page.
bool changeItem(Platform& p, ProgramSettings& s, RunState& run, int item) {
  switch (item) {
    case 1: s.sunspotNumber = inputSunspotNumber(p, s.sunspotNumber); return true;
    case 2: changeHomeLocation(p, s, run); return true;
    case 3:
      s.redrawMinutes = inputNumberOrKeep(p, "Enter Auto Redraw Interval (Minutes)").value_or(s.redrawMinutes);
      return true;
    case 4:
      s.transmitterPower = inputNumberIn(p, "Enter Home Transmit Power Output (W)", "Power must be more than 0 W",
                                         s.transmitterPower, powerInRange);
      return true;
    case 5:
      s.minElevation = inputNumberIn(p, "Enter Min Elevation Launch Angle (deg)", "Angle must be from 0 to 89.9 deg",
                                     s.minElevation, minElevationInRange);
      return true;
    case 6: chooseGraphicsType(p, s, run); return true;
    case 7: choosePropagationMethod(p, s); return true;
    case 8:
      editBandTable(p, s);
      p.clearScreen();
      return true;
    default: return false;
  }
}

void armAutoRedraw(Platform& p, const ProgramSettings& settings, RunState& run, const MenuSteps& steps) {
  const std::optional<int> seconds = redrawTimerSeconds(settings.redrawMinutes);
  // An interval the timer cannot take runs without auto redraw; an older
  // timer left from an earlier accept is silenced through the same flag.
  run.autoRedrawArmed = seconds && p.setTimer(*seconds, [&run, redraw = steps.autoRedraw] {
    if (run.autoRedrawArmed) redraw();
  });
  p.timerOn(run.autoRedrawArmed);
}

// True when the map was rebuilt.
bool bringUpMap(RunState& run, const MenuSteps& steps) {
  if (run.mapRebuildNeeded) {
    steps.prepareMapScreen();
    steps.buildWorldMap();
    run.mapRebuildNeeded = false;
    return true;
  }
  // The load step asks for each half itself, right before reading it.  A
  // half that turns out not to be whole is rebuilt as a missing one is.
  if (steps.loadMapHalves()) return false;
  run.mapRebuildNeeded = true;
  steps.prepareMapScreen();
  steps.buildWorldMap();
  run.mapRebuildNeeded = false;
  return true;
}

enum class Accepted { refusedMode, mapRebuilt, mapLoaded };

// refusedMode when the display refused the mode: the menu page comes back.
Accepted acceptSettings(Platform& p, ProgramSettings& settings, RunState& run, const MenuSteps& steps) {
  computeWavelengths(settings);
  writeDefaults(p, settings);
  p.clearScreen();
  setupGraphicsMode(p, settings, run);
  if (run.videoModeError) {
    run.videoModeError = false;
    return Accepted::refusedMode;
  }
  setVerticalFlags(settings);
  // The timer is armed once the map is up: a redraw falling due during the
  // build, or while a missing map half is asked for, would draw the map into
  // the half being captured or over the prompt.
  const bool rebuilt = bringUpMap(run, steps);
  armAutoRedraw(p, settings, run, steps);
  return rebuilt ? Accepted::mapRebuilt : Accepted::mapLoaded;
}

}  // namespace

void checkMapCache(Platform& platform, RunState& run) {
  // Both halves must be whole saved blocks; a cut-short or empty one would
  // otherwise show a map with land missing, and never be rebuilt.
  constexpr auto bytes = static_cast<std::size_t>(kMapHalfFileBytes);
  if (!platform.holdsWholeBlock(kWestHalfFileName, bytes) || !platform.holdsWholeBlock(kEastHalfFileName, bytes))
    run.mapRebuildNeeded = true;
}

bool runOptionsMenu(Platform& platform, ProgramSettings& settings, RunState& run, const MenuSteps& steps) {
  readDefaults(platform, settings);
  for (;;) {
    drawMenuPage(platform, settings);
    const int item = digitValue(platform.waitKey());
    platform.printLine();
    platform.printLine();
    // Escape at any prompt of an item leaves the item as it was before it.
    const ProgramSettings before = settings;
    const bool rebuildBefore = run.mapRebuildNeeded;
    try {
      EscapeLeavesPrompts escape(platform);
      if (changeItem(platform, settings, run, item)) continue;
    } catch (const PromptEscaped&) {
      settings = before;
      run.mapRebuildNeeded = rebuildBefore;
      continue;
    }
    const Accepted accepted = acceptSettings(platform, settings, run, steps);
    if (accepted != Accepted::refusedMode) return accepted == Accepted::mapRebuilt;
  }
}

}  // namespace quorix
