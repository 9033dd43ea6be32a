#pragma once
// The desktop window: the emulated screen in an SDL2 window, scaled by whole
// factors, with the keyboard and the wall clock of the machine.
#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace quorix {

struct WindowBackendOptions {
  std::string title = "QUORIX87";
  // Whole-number zoom of the 4:3 picture at start; 0 picks the largest that fits the desktop.
  int initialScale = 0;
  // Skip the accelerated renderers (they are tried first, the software one is the fallback).
  bool softwareRenderer = false;
};

// True when SDL can reach a display (an X11 or Wayland server); does not open a window.
bool windowDisplayAvailable();

// Opens the window.  Throws ProgramExit(1, reason) when no window can be made.
std::unique_ptr<Backend> makeWindowBackend(const WindowBackendOptions& options = {});

}  // namespace quorix
