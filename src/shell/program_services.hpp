#pragma once
// The steps of the start-up chain and the main loop that other subsystems
// provide: the title screen, the DX atlas and its lookups, the settings
// menu and the propagation engine.  The application fills them in; tests
// supply small stand-ins.  A step left empty does nothing (a lookup without
// an atlas finds nothing).
#include <functional>

#include "reports/prediction.hpp"

namespace quorix {

struct ProgramServices {
  std::function<void()> showTitle;       // title screen, one key, screen cleared
  std::function<void()> loadAtlas;       // DX atlas loaded, its count shown
  std::function<void()> checkMapCache;   // sets mapRebuildNeeded
  std::function<void()> runOptionsMenu;  // defaults, menu, accept sequence
  std::function<int()> lookupByPrefix;   // candidate number, or -1
  std::function<int()> lookupByCountry;  // candidate number, or -1
  Predictor predict;                     // runs the engine for the path summary
};

}  // namespace quorix
