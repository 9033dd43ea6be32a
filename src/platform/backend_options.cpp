#include "platform/backend_options.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/headless/headless.hpp"
#ifdef QUORIX_HAVE_WINDOW
#include "platform/window/window_backend.hpp"
#endif
#ifdef QUORIX_HAVE_TERMINAL
#include "platform/terminal/terminal_backend.hpp"
#endif

namespace quorix {
namespace {

[[noreturn]] void fail(const std::string& message) { throw ProgramExit(1, message); }

std::vector<int> parseModeList(const std::string& text) {
  std::vector<int> modes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long m = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || m < 0 || m > 99) fail("--refuse-modes wants mode numbers like 3,10, not \"" + text + "\"");
    modes.push_back(static_cast<int>(m));
  }
  return modes;
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

bool wantsUsage(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

bool wantsVersion(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--version") return true;
  return false;
}

std::string usageText() {
  return "usage: quorix87 [--backend=auto|window|headless|terminal] [--printer PATH|FILE.pdf|'|command args']\n"
         "                [--paper a4|letter] [--data-dir DIR] [--version] [--terminal-graphics=auto|kitty|iterm|sixel|symbols]\n"
         "                [--keys FILE] [--shots DIR] [--clock \"mm-dd-yyyy hh:mm:ss\"] [--refuse-modes 3,10]\n"
         "\n"
         "The program works on its files (QUORIX.DEF, QUORIX.ATL, PREFIX.ATL, WORLD.ALL,\n"
         "SEA-MAP.DAT, the map caches) in the current directory when it holds any of\n"
         "them, else in its own data folder, $XDG_DATA_HOME/quorix87 (default\n"
         "~/.local/share/quorix87), made and filled with the installed data on the\n"
         "first start.\n"
         "\n"
         "The clock is the home station's local time: the system clock in the zone the\n"
         "TZ environment variable names (the machine's own zone when TZ is not set).\n"
         "On a machine kept in another zone (a server in UTC), name the home's zone:\n"
         "TZ=America/Denver quorix87\n"
         "\n"
         "  --backend=auto       a window where there is a display, else the terminal (default)\n"
         "  --backend=window     an SDL window\n"
         "  --backend=terminal   text in this terminal, the map as an image or in symbols\n"
         "  --terminal-graphics=auto|kitty|iterm|sixel|symbols\n"
         "                       the terminal's picture: the best it offers (default), an image\n"
         "                       protocol, or symbols in colour\n"
         "  --backend=headless   no display: keys from --keys, screenshots into --shots\n"
         "  --printer PATH       printed output appended to PATH (default QUORIX.PRN)\n"
         "  --printer '|CMD ARGS'  printed output into a command, run without a shell\n"
         "  --printer FILE.pdf   printed output as PDF pages (the file made anew): a page at\n"
         "                       each form feed and when full, 66 lines on Letter, 70 on A4\n"
         "  --paper a4|letter    the PDF's paper (default letter)\n"
         "  --data-dir DIR       work in DIR (made and filled with the installed data when\n"
         "                       it lacks the files) instead of the rule above\n"
         "  --version            the version and the commit it was built from\n"
         "With --backend=headless only:\n"
         "  --keys FILE          key script: plain characters, {ENTER} {ESC} {BKSP} {F1}..{F12},\n"
         "                       {WAIT n} (clock on n seconds), {SHOT name}, {AHEAD}..{/AHEAD}\n"
         "  --shots DIR          where {SHOT name} writes name.png and name.txt (default .)\n"
         "  --clock TEXT         a virtual clock that moves only with {WAIT n}\n"
         "  --refuse-modes LIST  screen modes the headless display refuses, e.g. 3,10\n"
         "  --help               this text\n"
         "\n"
         "Examples:\n"
         "  quorix87\n"
         "  quorix87 --backend=terminal --printer '|lpr'\n"
         "  TZ=America/Denver quorix87     (home in Colorado, whatever the machine's zone)\n"
         "  quorix87 --printer report.pdf --paper a4\n"
         "  quorix87 --backend=headless --keys session.txt --shots shots --clock \"06-21-2026 14:00:00\"\n";
}

BackendOptions parseBackendOptions(const std::vector<std::string>& args) {
  BackendOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    auto takeValue = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= args.size()) fail(name + " needs a value");
      return args[++i];
    };
    if (name == "--backend") {
      const std::string v = takeValue();
      if (v == "auto") o.kind = BackendOptions::Kind::Auto;
      else if (v == "window") o.kind = BackendOptions::Kind::Window;
      else if (v == "headless") o.kind = BackendOptions::Kind::Headless;
      else if (v == "terminal") o.kind = BackendOptions::Kind::Terminal;
      else fail("--backend wants auto, window, headless or terminal, not \"" + v + "\"");
    } else if (name == "--keys") {
      o.keysFile = takeValue();
    } else if (name == "--shots") {
      o.shotsDir = takeValue();
    } else if (name == "--clock") {
      o.clock = takeValue();
    } else if (name == "--refuse-modes") {
      o.refuseModes = parseModeList(takeValue());
    } else if (name == "--printer") {
      o.printer = takeValue();
    } else if (name == "--paper") {
      const std::string v = takeValue();
      const std::optional<Paper> paper = paperNamed(v);
      if (!paper) fail("--paper wants a4 or letter, not \"" + v + "\"");
      o.paper = *paper;
    } else if (name == "--terminal-graphics") {
      o.terminalGraphics = takeValue();
      if (o.terminalGraphics != "auto" && o.terminalGraphics != "kitty" && o.terminalGraphics != "iterm" &&
          o.terminalGraphics != "sixel" && o.terminalGraphics != "symbols") {
        fail("--terminal-graphics wants auto, kitty, iterm, sixel or symbols, not \"" + o.terminalGraphics + "\"");
      }
    } else {
      fail("unknown option \"" + args[i] + "\" (options: --backend=auto|window|headless|terminal, --keys FILE, "
           "--shots DIR, --clock \"mm-dd-yyyy hh:mm:ss\", --refuse-modes 3,10, --printer PATH|'|command', --paper a4|letter; --help)");
    }
  }
  const bool headlessOnly = !o.keysFile.empty() || o.shotsDir != "." || !o.clock.empty() || !o.refuseModes.empty();
  if (headlessOnly && o.kind != BackendOptions::Kind::Headless)
    fail("--keys, --shots, --clock and --refuse-modes need --backend=headless");
  return o;
}

BackendOptions::Kind chooseAutoBackend() {
#ifdef QUORIX_HAVE_WINDOW
  if ((envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) && windowDisplayAvailable()) return BackendOptions::Kind::Window;
#endif
#ifdef QUORIX_HAVE_TERMINAL
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return BackendOptions::Kind::Terminal;
#endif
  return BackendOptions::Kind::Auto;
}

std::unique_ptr<Platform> makePlatform(const BackendOptions& options) {
  PlatformOptions po;
  po.printerTarget = options.printer;
  po.printerPaper = options.paper;
  BackendOptions::Kind kind = options.kind;
  if (kind == BackendOptions::Kind::Auto) {
    kind = chooseAutoBackend();
    if (kind == BackendOptions::Kind::Auto)
      fail("no display and no terminal to show the program on (try --backend=headless --keys FILE)");
  }
  switch (kind) {
    case BackendOptions::Kind::Headless: {
      HeadlessOptions h;
      if (!options.keysFile.empty()) {
        std::ifstream in(options.keysFile, std::ios::binary);
        if (!in) fail("cannot read the key script " + options.keysFile);
        std::ostringstream s;
        s << in.rdbuf();
        h.keys = s.str();
      }
      h.clock = options.clock;
      h.shotsDir = options.shotsDir;
      h.refuseModes = options.refuseModes;
      h.printerTarget = options.printer;
      h.printerPaper = options.paper;
      try {
        return makeHeadlessPlatform(h);
      } catch (const KeyScriptError& e) {
        fail(options.keysFile + ": " + e.what());
      }
    }
    case BackendOptions::Kind::Window:
#ifdef QUORIX_HAVE_WINDOW
      return std::make_unique<Platform>(makeWindowBackend(), po);
#else
      fail("this build has no window backend (SDL2 was not found)");
#endif
    case BackendOptions::Kind::Terminal:
#ifdef QUORIX_HAVE_TERMINAL
    {
      TerminalBackendOptions t;
      parseTerminalGraphics(options.terminalGraphics, t.graphics);
      return std::make_unique<Platform>(makeTerminalBackend(t), po);
    }
#else
      fail("this build has no terminal backend (ncursesw was not found)");
#endif
    case BackendOptions::Kind::Auto:
      break;
  }
  fail("no backend");
}

}  // namespace quorix
