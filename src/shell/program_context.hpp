#pragma once
// The one program context: the settings, the run state and the platform,
// owned for the whole run by the application.  The shell's own steps take
// it whole; every subsystem step is handed just the parts it uses.
#include <functional>

#include "core/records.hpp"

namespace quorix {

class Platform;

struct ProgramContext {
  explicit ProgramContext(Platform& p) : platform(p) {}
  Platform& platform;
  ProgramSettings settings;
  RunState run;
  std::function<void()> autoRedraw;  // the timer event's handler, set by the main loop
};

}  // namespace quorix
