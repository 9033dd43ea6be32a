#pragma once
// Entering the graphics mode named in the settings, with the error screen
// for a mode the display cannot provide.
#include "core/records.hpp"

namespace quorix {

class Platform;

// Sets screenMode, the layout row, the colour row and the shading tile from
// the graphics mode name and switches the display.  A mode the display
// refuses, or a name that is none of the six, shows the video error screen,
// waits for Enter and sets videoModeError.
void setupGraphicsMode(Platform& platform, const ProgramSettings& settings, RunState& run);

}  // namespace quorix
