#include "platform/terminal/terminal_backend.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

// ncurses defines macros that clash with ordinary names; keep it last.
#include <curses.h>
#include <term.h>

#include "platform/terminal/cp437.hpp"
#include "platform/terminal/sixel.hpp"
#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_guard.hpp"
#include "platform/terminal/terminal_keys.hpp"

namespace quorix {

namespace {

constexpr int kEscapeWaitMs = 40;  // after a lone Escape, how long the rest of a sequence may take
constexpr int kColumnsNeeded = 80;
constexpr int kAttributesWaitMs = 300;  // how long a terminal may take to say what it offers

std::string tooSmallMessage(int rows, int haveCols, int haveRows) {
  return "The terminal is " + std::to_string(haveCols) + " x " + std::to_string(haveRows) +
         " characters; QUORIX87 needs at least " + std::to_string(kColumnsNeeded) + " x " + std::to_string(rows) + ".";
}

std::string terminfoText(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// ANSI order (red = 1, blue = 4) of the PC colour numbers (blue = 1, red = 4).
constexpr short kAnsiOfPc[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool g_cursesActive = false;
void leaveCurses() {
  if (!g_cursesActive) return;
  g_cursesActive = false;
  endwin();
}

class TerminalBackend final : public Backend {
  using Clock = std::chrono::steady_clock;

 public:
  explicit TerminalBackend(const TerminalBackendOptions& options) : options_(options) {
    if (!terminalAvailable()) {
      throw ProgramExit(1, "QUORIX87 needs a display or a terminal: standard input and output are not a terminal.");
    }
    std::setlocale(LC_CTYPE, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // The handlers go in before ncurses starts, so it leaves them alone.
    terminal_guard::arm(STDIN_FILENO, "\x1b[0m\x1b[?25h\x1b[?1049l\r\n", leaveCurses);
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
      terminal_guard::disarm();
      throw ProgramExit(1, "QUORIX87 cannot use this terminal (TERM is not known to terminfo).");
    }
    g_cursesActive = true;
    cbreak();  // Ctrl+C stays a signal: it ends the program and restores the terminal
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the keys are decoded here, from the raw bytes
    if (has_colors()) start_color();
    colours_ = has_colors() ? COLORS : 0;
    sixteenColours_ = colours_ >= 16 && COLOR_PAIRS >= 256;
    if (colours_ > 0 && !sixteenColours_ && (colours_ < 8 || COLOR_PAIRS < 64)) colours_ = 0;
    makeColourPairs();
    keys_ = keySequencesFor(terminfoText);

    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (cols < kColumnsNeeded || rows < 25) {
      shutDown();
      throw ProgramExit(1, tooSmallMessage(25, cols, rows));
    }
    sixel_ = options_.graphics == TerminalBackendOptions::Graphics::Sixel ||
             (options_.graphics == TerminalBackendOptions::Graphics::Auto && askForSixel());
  }

  ~TerminalBackend() override { shutDown(); }

  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  std::string name() const override { return "terminal"; }

  // A mode whose text rows the terminal cannot hold is refused, so the
  // operator gets the video error screen and can choose another mode,
  // rather than losing the session after the options menu.
  bool supportsMode(int mode) const override {
    int rowsNeeded = 0;
    switch (mode) {
      case 11: case 12: rowsNeeded = 30; break;
      case 0: case 2: case 3: case 9: case 10: rowsNeeded = 25; break;
      default: return false;
    }
    int haveRows = 0, haveCols = 0;
    getmaxyx(stdscr, haveRows, haveCols);
    return haveRows >= rowsNeeded && haveCols >= kColumnsNeeded;
  }

  void present(const ScreenView& view) override {
    handleResize();
    screenToCells(view, incoming_);
    const bool modeChanged = view.mode != mode_ || view.textRows != rows_ || view.textCols != cols_;
    if (modeChanged) {
      mode_ = view.mode;
      rows_ = view.textRows;
      cols_ = view.textCols;
      int haveRows = 0, haveCols = 0;
      getmaxyx(stdscr, haveRows, haveCols);
      // A screen mode the terminal cannot hold ends the run with a message;
      // a terminal made smaller later only shows a notice until it grows.
      if (haveRows < rows_ || haveCols < std::max(kColumnsNeeded, cols_)) {
        throw ProgramExit(1, tooSmallMessage(rows_, haveCols, haveRows));
      }
    }
    const bool cursorChanged = view.cursorVisible != cursorVisible_ || view.cursorRow != cursorRow_ ||
                               view.cursorCol != cursorCol_;
    cursorVisible_ = view.cursorVisible;
    cursorRow_ = view.cursorRow;
    cursorCol_ = view.cursorCol;
    const bool pictureChanged = sixel_ && takeSixelPicture(view);
    if (!modeChanged && !cursorChanged && !pictureChanged && incoming_ == cells_ && !needsFullRedraw_) return;
    std::swap(incoming_, cells_);
    draw(modeChanged);
  }

  InputEvent nextInput(int timeoutMs) override {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
      if (!pending_.empty()) {
        InputEvent e = pending_.front();
        pending_.pop_front();
        return e;
      }
      if (handleResize()) draw(true);
      const auto now = Clock::now();
      if (!input_.empty() && now >= partialDeadline_) {
        decode(true);  // the rest of the sequence did not come: take the bytes as they are
        continue;
      }
      const auto until = input_.empty() ? deadline : std::min(deadline, partialDeadline_);
      const int wait = static_cast<int>(
          std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()));
      const int got = readInput(wait);
      if (got < 0) return {InputEvent::Kind::Close, {}};  // the terminal went away
      if (got > 0) decode(false);
      const auto after = Clock::now();
      if (pending_.empty() && after >= deadline && (input_.empty() || after < partialDeadline_)) return {};
    }
  }

  double nowSeconds() override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

 private:
  // Asks the terminal for its attributes; keys typed meanwhile are kept.
  bool askForSixel() {
    const ssize_t w = ::write(STDOUT_FILENO, kDeviceAttributesRequest.data(), kDeviceAttributesRequest.size());
    if (w != static_cast<ssize_t>(kDeviceAttributesRequest.size())) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAttributesWaitMs);
    for (;;) {
      const DeviceAttributesReply reply = findDeviceAttributesReply(input_);
      if (reply.begin != std::string::npos) {
        input_.erase(reply.begin, reply.length);
        return reply.sixel;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || readInput(static_cast<int>(left)) < 0) return false;
    }
  }

  // The graphics shown as one sixel image: the rectangle of cells the
  // graphics cover, when no text cell lies inside it (the map viewport);
  // those cells are left blank for the text layer.  Returns whether the
  // image must be sent again.
  bool takeSixelPicture(const ScreenView& view) {
    int top = view.textRows, left = view.textCols, bottom = -1, right = -1;
    for (int r = 0; r < view.textRows; ++r) {
      for (int c = 0; c < view.textCols; ++c) {
        if (view.cellIsText != nullptr && view.cellIsText[r * view.textCols + c] == 0) {
          top = std::min(top, r), left = std::min(left, c), bottom = std::max(bottom, r), right = std::max(right, c);
        }
      }
    }
    winsize ws{};
    ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    bool usable = bottom >= 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
                  view.pixels != nullptr;
    for (int r = top; usable && r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) usable = usable && view.cellIsText[r * view.textCols + c] == 0;
    }
    if (!usable) {
      const bool had = !sixelImage_.empty();
      sixelImage_.clear();
      return had;
    }
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) incoming_[static_cast<std::size_t>(r) * view.textCols + c] = {U' ', 7, 0, false};
    }
    const int cw = view.cellWidth, ch = view.cellHeight;
    const std::uint8_t* origin = view.pixels + static_cast<std::size_t>(top) * ch * view.width + left * cw;
    std::string image = encodeSixel(origin, (right - left + 1) * cw, (bottom - top + 1) * ch, view.width, view.palette,
                                    (right - left + 1) * (ws.ws_xpixel / ws.ws_col),
                                    (bottom - top + 1) * (ws.ws_ypixel / ws.ws_row));
    const bool changed = image != sixelImage_ || top != sixelRow_ || left != sixelCol_;
    sixelImage_ = std::move(image);
    sixelRow_ = top;
    sixelCol_ = left;
    sixelSent_ = sixelSent_ && !changed;
    return changed;
  }

  void sendSixel() {
    if (sixelImage_.empty() || sixelSent_) return;
    // Save the cursor, draw at the rectangle's corner, restore the cursor.
    std::string out = "\x1b" "7" "\x1b[" + std::to_string(sixelRow_ + 1) + ";" + std::to_string(sixelCol_ + 1) + "H";
    out += sixelImage_;
    out += "\x1b" "8";
    const char* p = out.data();
    std::size_t n = out.size();
    while (n > 0) {
      const ssize_t w = ::write(STDOUT_FILENO, p, n);
      if (w <= 0) break;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    sixelSent_ = true;
  }

  void shutDown() {
    if (screen_ == nullptr) return;
    leaveCurses();
    delscreen(screen_);
    screen_ = nullptr;
    terminal_guard::disarm();
  }

  // Reads what the terminal has sent, waiting up to waitMs for the first
  // byte.  Returns the bytes read, 0 for none, -1 when input has ended.
  int readInput(int waitMs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_guard::resizeWakeFd(), POLLIN, 0}};
    const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, waitMs);
    if (n <= 0) return 0;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return 0;
    char buffer[256];
    const ssize_t r = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (r == 0) return -1;
    if (r < 0) return (errno == EINTR || errno == EAGAIN) ? 0 : -1;
    if (input_.empty()) partialDeadline_ = Clock::now() + std::chrono::milliseconds(kEscapeWaitMs);
    input_.append(buffer, static_cast<std::size_t>(r));
    return static_cast<int>(r);
  }

  void decode(bool final) {
    const DecodedInput d = decodeKeys(input_, keys_, final);
    for (const std::string& key : d.keys) pending_.push_back({InputEvent::Kind::Key, key});
    input_.erase(0, d.consumed);
  }

  bool handleResize() {
    if (!terminal_guard::takeResize()) return false;
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      resizeterm(ws.ws_row, ws.ws_col);
    }
    needsFullRedraw_ = true;
    return true;
  }

  // Every colour pair is made once at start, in a fixed numbering; pairs
  // made on demand while drawing leave ncurses' pair index with a node it
  // never frees.  Pair n x fg + bg, with two swapped: white on black is
  // pair 0 (set to exactly that), black on black takes its number.  So 16
  // colours need 256 pairs and 8 colours the 64 that xterm has.
  int paletteSize() const { return sixteenColours_ ? 16 : 8; }

  short pairNumber(int fg, int bg) const {
    const int n = paletteSize();
    const int index = fg * n + bg, whiteOnBlack = 7 * n;
    return static_cast<short>(index == whiteOnBlack ? 0 : index == 0 ? whiteOnBlack : index);
  }

  short terminalColour(int pc) const {
    return static_cast<short>(kAnsiOfPc[pc & 7] + (sixteenColours_ && pc >= 8 ? 8 : 0));
  }

  void makeColourPairs() {
    if (colours_ == 0) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int n = paletteSize();
    for (int fg = 0; fg < n; ++fg) {
      for (int bg = 0; bg < n; ++bg) {
        const short pair = pairNumber(fg, bg);
        if (pair != 0) init_pair(pair, terminalColour(fg), terminalColour(bg));
      }
    }
  }

  short pairFor(int fg, int bg, attr_t& attrs) const {
    if (colours_ == 0) return 0;
    if (sixteenColours_) return pairNumber(fg, bg);
    // Eight colours: bright foregrounds as bold, bright backgrounds dimmed.
    if (fg >= 8) attrs |= A_BOLD;
    return pairNumber(fg & 7, bg & 7);
  }

  void putCell(int row, int col, const TerminalCell& cell) {
    attr_t attrs = cell.blink ? A_BLINK : A_NORMAL;
    std::uint8_t fg = cell.fg, bg = cell.bg;
    char32_t ch = cell.ch;
    if (!unicode_) {
      if (ch == kUpperHalfBlock) ch = U' ';  // only the lower half's colour can show
      const int pc = unicodeToCp437(ch);
      ch = static_cast<char32_t>(cp437ToAscii(static_cast<std::uint8_t>(pc < 0 ? '?' : pc)));
    }
    const short pair = pairFor(fg, bg, attrs);
    if (colours_ == 0 && bg > fg) attrs |= A_REVERSE;
    wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  }

  void draw(bool full) {
    int haveRows = 0, haveCols = 0;
    getmaxyx(stdscr, haveRows, haveCols);
    if (full || needsFullRedraw_) {
      erase();
      clearok(stdscr, TRUE);
      needsFullRedraw_ = false;
      sixelSent_ = false;  // a cleared screen loses the image
    }
    if (haveRows < rows_ || haveCols < std::max(kColumnsNeeded, cols_)) {
      erase();
      const std::string notice = "Make the terminal at least " + std::to_string(std::max(kColumnsNeeded, cols_)) +
                                 " x " + std::to_string(rows_) + " characters.";
      mvaddnstr(0, 0, notice.c_str(), haveCols);
      curs_set(0);
      refresh();
      return;
    }
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) putCell(r, c, cells_[static_cast<std::size_t>(r) * cols_ + c]);
    }
    if (cursorVisible_ && cursorRow_ >= 1 && cursorRow_ <= rows_ && cursorCol_ >= 1 && cursorCol_ <= cols_) {
      curs_set(1);
      move(cursorRow_ - 1, cursorCol_ - 1);
    } else {
      curs_set(0);
      move(rows_ - 1, 0);
    }
    refresh();
    if (sixel_) sendSixel();
  }

  TerminalBackendOptions options_;
  SCREEN* screen_ = nullptr;
  bool unicode_ = false;
  int colours_ = 0;
  bool sixteenColours_ = false;
  std::vector<KeySequence> keys_;
  std::string input_;
  std::deque<InputEvent> pending_;
  std::vector<TerminalCell> cells_, incoming_;
  int mode_ = -1, rows_ = 0, cols_ = 0;
  bool cursorVisible_ = false;
  int cursorRow_ = 1, cursorCol_ = 1;
  bool needsFullRedraw_ = true;
  Clock::time_point partialDeadline_{};
  bool sixel_ = false;
  std::string sixelImage_;
  int sixelRow_ = 0, sixelCol_ = 0;
  bool sixelSent_ = false;
};

}  // namespace

bool terminalAvailable() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

std::unique_ptr<Backend> makeTerminalBackend(const TerminalBackendOptions& options) {
  return std::make_unique<TerminalBackend>(options);
}

}  // namespace quorix
