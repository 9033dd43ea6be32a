#pragma once
// The interactive program: owns the context (settings, run state), the DX
// atlas, the sea/land grid and the engine for the whole run, and hands the
// start-up chain and the main loop the steps of each subsystem.
#include <functional>
#include <memory>

#include "shell/program_context.hpp"
#include "shell/program_services.hpp"
#include "shell/session_sunspots.hpp"
#include "shell/spots_panel.hpp"

namespace quorix {

class Platform;

class Application {
 public:
  // spots: where F12's cluster spots come from (none: F12 says how to give them);
  // sunspots: the session's number from the solar indices (none: the typed one).
  explicit Application(Platform& platform, SpotSource spots = {}, SessionSunspots sunspots = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  ProgramContext& context() { return ctx_; }

  // The subsystems' steps over this application's tables.  showTitle is the
  // title screen with its key.
  ProgramServices services(std::function<void()> showTitle);

  // The start-up chain and the main loop; ends only through ProgramExit.
  [[noreturn]] void run(std::function<void()> showTitle);

 private:
  struct Parts;
  ProgramContext ctx_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quorix
