#pragma once
// The options menu: the settings page shown at start-up and from the main
// loop's change-parameters key, and the accept sequence that brings up the
// map afterwards.
#include <functional>

#include "core/records.hpp"

namespace quorix {

class Platform;

// What the accept sequence runs of the other subsystems.  Every step is
// required: the program passes the map's own, tests pass stand-ins.
struct MenuSteps {
  std::function<void()> prepareMapScreen;  // window, frame and clamp values
  std::function<void()> buildWorldMap;     // draw from WORLD.ALL, capture and save both halves
  std::function<bool()> loadMapHalves;     // QUORIX1.SCR / QUORIX2.SCR into the half images; false: not whole
  std::function<void()> autoRedraw;        // the redraw timer's handler
};

// Start-up only: a cached map half that is not one whole saved block of
// the expected size (missing, cut short, empty) sets mapRebuildNeeded.
// Nothing is shown.
void checkMapCache(Platform& platform, RunState& run);

// Reads QUORIX.DEF, runs the menu until the operator accepts, then writes
// QUORIX.DEF, enters the graphics mode (back to the menu if the display
// refuses it), sets the vertical flags, arms the auto-redraw timer and
// rebuilds or loads the map.  Returns with the map screen ready for the main
// loop: true when the map was rebuilt, false when it was loaded.
bool runOptionsMenu(Platform& platform, ProgramSettings& settings, RunState& run, const MenuSteps& steps);

}  // namespace quorix
