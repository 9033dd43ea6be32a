#pragma once
// The one program context: the settings, the run state and the platform,
// owned for the whole run by the shell and handed by reference to every
// subsystem step.  Steps that one subsystem needs from another (the options
// menu rebuilding the map, the main loop redrawing it) are wired here as
// hooks by the shell at start-up, so the subsystems do not depend on each
// other's libraries.
#include <functional>

#include "core/records.hpp"

namespace quorix {

class Platform;

struct MapHooks {
  std::function<void()> prepareMapScreen;  // window, frame and clamp values
  std::function<void()> buildWorldMap;     // draw from WORLD.ALL, capture and save both halves
  std::function<void()> loadMapHalves;     // QUORIX1.SCR / QUORIX2.SCR into the half images
  std::function<void()> composeMap;        // terminator, halves, seas, grid
  std::function<void(float lat, float lonEast)> drawPath;
};

struct ProgramContext {
  explicit ProgramContext(Platform& p) : platform(p) {}
  Platform& platform;
  ProgramSettings settings;
  RunState run;
  MapHooks map;
  std::function<void()> autoRedraw;  // the timer event's handler (main loop)
};

}  // namespace quorix
