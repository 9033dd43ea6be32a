#pragma once
// Puts the terminal back the way it was found on every way out: the
// backend's destructor, exit() without it, and fatal signals (Ctrl+C,
// hang-up, termination, crashes), where only async-signal-safe calls are
// made: the saved terminal modes and a prepared "leave" byte string.
// While armed, standard error (when it is a terminal) is held back and
// written out once the terminal is restored.
#include <string>

namespace quorix::terminal_guard {

// Saves the modes of the terminal on `fd` and installs the handlers.
// `leave` is written to standard output before the modes are restored (reset
// colours, show the cursor, leave the alternate screen).  `fullRestore` runs
// at exit when the backend has not been destroyed (it may call ncurses).
void arm(int fd, std::string leave, void (*fullRestore)());
// Replaces the "leave" string (the backend learns later what must be
// undone, an image protocol's pictures for one).
void setLeave(const std::string& leave);
// Restores the saved modes (after the backend has left ncurses) and removes
// the handlers.
void disarm();

// Set by SIGWINCH; the descriptor becomes readable at each one so a wait
// for input wakes up.
bool takeResize();
int resizeWakeFd();

}  // namespace quorix::terminal_guard
