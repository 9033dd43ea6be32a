#include "platform/backend_options.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/option_grammar.hpp"
#include "host/file_store.hpp"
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

std::optional<std::vector<int>> parseModeList(const std::string& text) {
  std::vector<int> modes;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long m = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || m < 0 || m > 99) return std::nullopt;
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

namespace {

using Read = std::string;  // a reader's complaint; empty: taken

Read taken(BackendOptions&, const std::string&) { return {}; }

// Every option of the program, one row each: the usage text and the parse
// are made from these rows.
const OptionRow<BackendOptions> kRows[] = {
    {"--backend", "KIND",
     "how the program is shown:\n"
     "--backend=auto      a window where there is a display, else\n"
     "                    the terminal (the default)\n"
     "--backend=window    an SDL window\n"
     "--backend=terminal  text in this terminal, the map as an image\n"
     "                    or in symbols\n"
     "--backend=headless  no display: keys from --keys, screenshots\n"
     "                    into --shots",
     [](BackendOptions& o, const std::string& v) -> Read {
       if (v == "auto") o.kind = BackendOptions::Kind::Auto;
       else if (v == "window") o.kind = BackendOptions::Kind::Window;
       else if (v == "headless") o.kind = BackendOptions::Kind::Headless;
       else if (v == "terminal") o.kind = BackendOptions::Kind::Terminal;
       else return "--backend wants auto, window, headless or terminal, not \"" + v + "\"";
       return {};
     }},
    {"--terminal-graphics", "MODE",
     "auto|kitty|iterm|sixel|symbols: the terminal's picture: the\n"
     "best it offers (default), an image protocol, or symbols in colour",
     [](BackendOptions& o, const std::string& v) -> Read {
       if (v != "auto" && v != "kitty" && v != "iterm" && v != "sixel" && v != "symbols")
         return "--terminal-graphics wants auto, kitty, iterm, sixel or symbols, not \"" + v + "\"";
       o.terminalGraphics = v;
       return {};
     }},
    {"--printer", "TARGET",
     "PATH: printed output appended to PATH (default QUORIX.PRN);\n"
     "'|CMD ARGS': printed output into a command, run without a shell;\n"
     "FILE.pdf: printed output as PDF pages, the file made anew when the\n"
     "program ends: a page at each form feed and when full, 66 lines on\n"
     "Letter, 70 on A4",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.printer = v;
       return {};
     }},
    {"--paper", "a4|letter", "the PDF's paper (default letter)",
     [](BackendOptions& o, const std::string& v) -> Read {
       const std::optional<Paper> paper = paperNamed(v);
       if (!paper) return "--paper wants a4 or letter, not \"" + v + "\"";
       o.paper = *paper;
       return {};
     }},
    {"--spots", "FILE",
     "F12 shows the DX cluster spots of FILE (recorded cluster lines,\n"
     "judged on the map's date) on the map, each judged from home",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.spotsFile = v;
       return {};
     }},
    {"--cluster", "HOST:PORT",
     "F12 shows the spots of this DX cluster node as they come\n"
     "(with --call; the link is made again when it drops)",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.clusterAddress = v;
       return {};
     }},
    {"--call", "CALL", "your call sign: the cluster node's login",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.call = v;
       return {};
     }},
    {"--ssn", "now|predicted",
     "the session's sunspot number from the published solar\n"
     "indices: now, the latest observed monthly mean; predicted,\n"
     "the predicted smoothed number for the map's month.  The\n"
     "window title names it; QUORIX.DEF keeps the typed number,\n"
     "and a number typed in the options menu takes over",
     [](BackendOptions& o, const std::string& v) -> Read {
       if (v != "now" && v != "predicted")
         return "--ssn wants now or predicted (a number is typed in the options menu), not \"" + v + "\"";
       o.sunspots = v;
       return {};
     }},
    {"--solar-source", "BASE",
     "where the solar indices are read: an http://, https:// or\n"
     "file:// URL or a folder holding the published files (default:\n"
     "their published addresses; see quorix87-predict --help)",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.solarSource = v;
       return {};
     }},
    // Taken before the backend options are read.
    {"--tz", "ZONE",
     "the home's time zone (America/Denver, EST5), as TZ=ZONE:\n"
     "typed times are its clock, the hour is found by its rules",
     taken},
    {"--data-dir", "DIR",
     "work in DIR (made and filled with the installed data when\n"
     "it lacks the files) instead of the rule above",
     taken},
    {"--version", "", "the version and the commit it was built from", taken},
    {"--help", "", "this text (also -h)", taken},
};

// The headless backend's own, which need it named.
const OptionRow<BackendOptions> kHeadlessRows[] = {
    {"--keys", "FILE",
     "key script: plain characters, {ENTER} {ESC} {BKSP} {F1}..{F12},\n"
     "{WAIT n} (clock on n seconds), {SHOT name}, {AHEAD}..{/AHEAD}",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.keysFile = v;
       return {};
     }},
    {"--shots", "DIR", "where {SHOT name} writes name.png and name.txt (default .)",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.shotsDir = v;
       return {};
     }},
    {"--clock", "TEXT", "a virtual clock that moves only with {WAIT n}",
     [](BackendOptions& o, const std::string& v) -> Read {
       o.clock = v;
       return {};
     }},
    {"--refuse-modes", "LIST", "screen modes the headless display refuses, e.g. 3,10",
     [](BackendOptions& o, const std::string& v) -> Read {
       const std::optional<std::vector<int>> modes = parseModeList(v);
       if (!modes) return "--refuse-modes wants mode numbers like 3,10, not \"" + v + "\"";
       o.refuseModes = *modes;
       return {};
     }},
};

std::vector<OptionRow<BackendOptions>> everyRow() {
  std::vector<OptionRow<BackendOptions>> rows(std::begin(kRows), std::end(kRows));
  rows.insert(rows.end(), std::begin(kHeadlessRows), std::end(kHeadlessRows));
  return rows;
}

}  // namespace

std::string usageText() {
  return "usage: quorix87 [--backend=auto|window|headless|terminal] [--printer PATH|FILE.pdf|'|command args']\n"
         "                [--paper a4|letter] [--data-dir DIR] [--version] "
         "[--terminal-graphics=auto|kitty|iterm|sixel|symbols]\n"
         "                [--keys FILE] [--shots DIR] [--clock \"mm-dd-yyyy hh:mm:ss\"] [--refuse-modes 3,10]\n"
         "                [--spots FILE | --cluster HOST:PORT --call CALL]\n"
         "                [--ssn now|predicted] [--solar-source BASE]\n"
         "\n"
         "The program works on its files (QUORIX.DEF, QUORIX.ATL, PREFIX.ATL, WORLD.ALL,\n"
         "SEA-MAP.DAT, the map caches) in the current directory when it holds any of\n"
         "them, else in its own data folder, $XDG_DATA_HOME/quorix87 (default\n"
         "~/.local/share/quorix87), made and filled with the installed data on the\n"
         "first start.\n"
         "\n"
         "The hour is the machine's UTC. The time shown and typed (F4) is the home\n"
         "station's clock in the home's zone (--tz ZONE, else TZ, else the machine's\n"
         "zone), and that zone's rules for the date, daylight saving included, give the\n"
         "UTC the map and the predictions are for; the window's or terminal's title names\n"
         "it. A time the clock skips in spring, or shows twice in autumn, is read as\n"
         "standard time. On a machine kept in another zone (a server in UTC), name the\n"
         "home's: quorix87 --tz America/Denver\n"
         "\n" +
         optionRowsHelp<BackendOptions>(kRows, ~0u) + "With --backend=headless only:\n" +
         optionRowsHelp<BackendOptions>(kHeadlessRows, ~0u) +
         "Options are written \"--name value\" or \"--name=value\".\n"
         "\n"
         "Keys (the menu bar at the foot of the screen):\n"
         "  F1                   find the DX by call-sign prefix or whole call sign, then predict\n"
         "  F2                   find the DX by country name (any part of it), then predict\n"
         "  F3                   type the DX latitude (+N) and longitude (+W), or a locator\n"
         "  F4                   a date and home local time for the map and the predictions\n"
         "  F5                   back to real time\n"
         "  F6                   the short or the long path (predicts again)\n"
         "  F7                   the options menu\n"
         "  F8                   printing on or off (a 24-hour report and chart per prediction)\n"
         "  F9                   end the program\n"
         "  F10                  diagnostic mode on or off (the engine's values hop by hop)\n"
         "  F11                  the band map: the map shaded by one band's signal\n"
         "  F12                  the DX cluster spots on the map (--spots, --cluster): F12 again\n"
         "                       asks a spot's number to predict it, or 0 to turn them off\n"
         "\n"
         "Examples:\n"
         "  quorix87\n"
         "  quorix87 --backend=terminal --printer '|lpr'\n"
         "  quorix87 --tz America/Denver   (home in Colorado, whatever the machine's zone)\n"
         "  quorix87 --printer report.pdf --paper a4\n"
         "  quorix87 --cluster dxc.example.org:7300 --call N0CALL\n"
         "  quorix87 --ssn predicted            (the predicted sunspot number for the map's month)\n"
         "  quorix87 --backend=headless --keys session.txt --shots shots --clock \"06-21-2026 14:00:00\"\n";
}

BackendOptions parseBackendOptions(const std::vector<std::string>& args) {
  static const std::vector<OptionRow<BackendOptions>> rows = everyRow();
  BackendOptions o;
  const OptionsOutcome outcome = parseOptionRows<BackendOptions>(args, rows, ~0u, o);
  if (!outcome.error.empty())
    fail(outcome.unknown ? outcome.error + "; quorix87 --help lists the options" : outcome.error);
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
        // Through the checked reader, as every input file: a device or a
        // FIFO is refused before a byte is read, and a script far beyond
        // any session is refused rather than held in memory.
        const DataFileRead script = readDataFile(options.keysFile, kKeyScriptMaxBytes);
        if (script.problem == DataFileProblem::notRegular || script.problem == DataFileProblem::tooLarge)
          fail("the key script " + options.keysFile + ": " + dataFileProblemText(script.problem, kKeyScriptMaxBytes));
        if (!script.bytes) fail("cannot read the key script " + options.keysFile);
        h.keys = *script.bytes;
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
