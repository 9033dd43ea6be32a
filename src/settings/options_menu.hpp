#pragma once
// The options menu: the settings page shown at start-up and from the main
// loop's change-parameters key, and the accept sequence that brings up the
// map afterwards.
namespace quorix {

struct ProgramContext;

// Start-up only: a cached map half that cannot be opened sets
// mapRebuildNeeded.  Nothing is shown.
void checkMapCache(ProgramContext& ctx);

// Reads QUORIX.DEF, runs the menu until the operator accepts, then writes
// QUORIX.DEF, enters the graphics mode (back to the menu if the display
// refuses it), sets the vertical flags, arms the auto-redraw timer and
// rebuilds or loads the map through ctx.map.  Returns with the map screen
// ready for the main loop.
void runOptionsMenu(ProgramContext& ctx);

}  // namespace quorix
