#pragma once
// The one program context: the settings, the run state and the platform,
// owned for the whole run by the application.  The shell's own steps take
// it whole; every subsystem step is handed just the parts it uses.
#include <functional>
#include <string>

#include "core/records.hpp"

namespace quorix {

class Platform;

struct ProgramContext {
  explicit ProgramContext(Platform& p) : platform(p) {}
  Platform& platform;
  ProgramSettings settings;
  RunState run;
  std::function<void()> autoRedraw;  // the timer event's handler, set by the main loop
  // What the window title says of the sunspot number (quorix87 --ssn):
  // "SSN 137, observed in Dec 2026"; empty for the typed number.
  std::string sunspotNote;
};

}  // namespace quorix
