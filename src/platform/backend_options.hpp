#pragma once
// How the platform is realised, from the command line:
//   --backend=auto|window|headless|terminal   (default auto)
//   --keys FILE       headless key script
//   --shots DIR       where headless {SHOT name} pictures go (default .)
//   --clock "mm-dd-yyyy hh:mm:ss"   headless virtual clock
//   --refuse-modes 3,10             modes the headless backend refuses
//   --printer PATH | --printer '|command args'
//   --terminal-graphics=auto|kitty|iterm|sixel|symbols   (default auto)
// Each option may also be written --name=value.  The script, shot, clock and
// refused-mode options belong to the headless backend and need it named.  auto picks the window
// when a display is there (DISPLAY or WAYLAND_DISPLAY set and the window
// backend built), else the terminal when standard input and output are
// terminals (and that backend is built), else it fails with a message.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace quorix {

// A key script larger than this is refused (a long session's script is a
// few kilobytes).
inline constexpr std::size_t kKeyScriptMaxBytes = 4u << 20;

struct BackendOptions {
  enum class Kind { Auto, Window, Headless, Terminal };
  Kind kind = Kind::Auto;
  std::string keysFile;
  std::string shotsDir = ".";
  std::string clock;
  std::vector<int> refuseModes;
  std::string printer;
  Paper paper = Paper::letter;  // of a PDF printer
  std::string terminalGraphics = "auto";  // the terminal's picture, when detection gets it wrong
  // F12's cluster spots: a recorded session, or a node and the call to log in with.
  std::string spotsFile;
  std::string clusterAddress;
  std::string call;
  // The session's sunspot number from the published solar indices: "now"
  // or "predicted" (empty: the typed one), and where they are read from.
  std::string sunspots;
  std::string solarSource;
};

// Throws ProgramExit(1, message) for an unknown option or a bad value.
BackendOptions parseBackendOptions(const std::vector<std::string>& args);

// True when the options ask for the usage text (--help or -h anywhere).
bool wantsUsage(const std::vector<std::string>& args);

// True when the options ask for the version (--version anywhere).
bool wantsVersion(const std::vector<std::string>& args);

// The usage text of quorix87: every option with an example.
std::string usageText();

// The platform for the options, with the program's files in the current
// directory.  Throws ProgramExit(1, message) when the backend cannot be
// made (no display, no terminal, backend not built, unreadable key script).
std::unique_ptr<Platform> makePlatform(const BackendOptions& options);

// What auto chooses here and now (Auto itself when nothing fits).
BackendOptions::Kind chooseAutoBackend();

}  // namespace quorix
