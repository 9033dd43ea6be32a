#include "platform/terminal/terminal_backend.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

// ncurses defines macros that clash with ordinary names; keep it last.
#include <curses.h>
#include <term.h>

#include "platform/terminal/cp437.hpp"
#include "platform/terminal/graphics_choice.hpp"
#include "platform/terminal/pixel_picture.hpp"
#include "platform/terminal/symbol_picture.hpp"
#include "platform/terminal/terminal_answers.hpp"
#include "platform/terminal/terminal_cells.hpp"
#include "platform/terminal/terminal_guard.hpp"
#include "platform/terminal/terminal_keys.hpp"
#include "platform/terminal/terminal_layout.hpp"
#include "platform/terminal/tmux_facts.hpp"

extern char** environ;

namespace quorix {

namespace {

constexpr int kEscapeWaitMs = 40;  // after a lone Escape, how long the rest of a sequence may take
constexpr int kColumnsNeeded = 80;
constexpr int kAnswersWaitMs = 300;  // how long a terminal may take to say what it offers
constexpr int kTmuxWaitMs = 500;
constexpr int kTmuxGuessWidth = 16, kTmuxGuessHeight = 32;  // tmux's cell size when it does not know
constexpr int kPicturePairs = 256;  // first pair number of the picture's colours
constexpr int kSixelMaxWidth = 800;  // pixels: the widest sixel image a grown picture makes (a VT340's screen)
const std::string kLeave = "\x1b[0m\x1b[?25h\x1b[?1049l\r\n";

std::string tooSmallMessage(int rows, int haveCols, int haveRows) {
  return "The terminal is " + std::to_string(haveCols) + " x " + std::to_string(haveRows) +
         " characters; QUORIX87 needs at least " + std::to_string(kColumnsNeeded) + " x " + std::to_string(rows) + ".";
}

std::string terminfoText(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // terminfo answers (char*)-1 for a name that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return value;
}

// ANSI order (red = 1, blue = 4) of the PC colour numbers (blue = 1, red = 4).
constexpr short kAnsiOfPc[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The nearest of the 240 colours the 256-colour terminals fix (the 6 x 6 x
// 6 cube and the greys; the first 16 follow the terminal's theme).
int nearestFixedColour(std::uint32_t rgb) {
  static const int kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 16;
  long bestDistance = -1;
  const auto consider = [&](int index, int cr, int cg, int cb) {
    const long d = 3L * (r - cr) * (r - cr) + 4L * (g - cg) * (g - cg) + 2L * (b - cb) * (b - cb);
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = index;
  };
  for (int i = 0; i < 216; ++i) consider(16 + i, kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]);
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

std::vector<std::string> environmentList() {
  std::vector<std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) out.emplace_back(*e);
  return out;
}

bool g_cursesActive = false;
void leaveCurses() {
  if (!g_cursesActive) return;
  g_cursesActive = false;
  endwin();
}

// The part of the view the last frame was made from, to tell what changed.
struct ViewCopy {
  int mode = -1, width = 0, height = 0, rows = 0, cols = 0, cellWidth = 0, cellHeight = 0;
  std::vector<std::uint8_t> pixels, isText;
  std::vector<TextCell> cells;
  std::uint32_t palette[16] = {};

  static bool sameCells(const std::vector<TextCell>& a, const TextCell* b) {
    if (b == nullptr) return a.empty();
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].ch != b[i].ch || a[i].fg != b[i].fg || a[i].bg != b[i].bg || a[i].blink != b[i].blink) return false;
    }
    return true;
  }
  // Takes the view; tells whether its text and its picture changed.
  void take(const ScreenView& v, bool& textChanged, bool& pictureChanged) {
    const std::size_t nPixels = v.pixels == nullptr ? 0 : toSize(v.width) * toSize(v.height);
    const std::size_t nCells = toSize(std::max(0, v.textRows)) * toSize(std::max(0, v.textCols));
    const bool geometry = v.mode != mode || v.width != width || v.height != height || v.textRows != rows ||
                          v.textCols != cols || v.cellWidth != cellWidth || v.cellHeight != cellHeight;
    const bool paletteChanged = std::memcmp(palette, v.palette, sizeof palette) != 0;
    const bool flags = geometry || isText.size() != (v.cellIsText == nullptr ? 0 : nCells) ||
                       (v.cellIsText != nullptr && std::memcmp(isText.data(), v.cellIsText, nCells) != 0);
    const bool pixelsChanged = geometry || pixels.size() != nPixels ||
                               (nPixels > 0 && std::memcmp(pixels.data(), v.pixels, nPixels) != 0);
    const bool cellsChanged = geometry || cells.size() != (v.cells == nullptr ? 0 : nCells) || !sameCells(cells, v.cells);
    textChanged = geometry || paletteChanged || flags || cellsChanged;
    pictureChanged = geometry || paletteChanged || flags || pixelsChanged;
    mode = v.mode, width = v.width, height = v.height, rows = v.textRows, cols = v.textCols;
    cellWidth = v.cellWidth, cellHeight = v.cellHeight;
    std::memcpy(palette, v.palette, sizeof palette);
    if (flags) isText.assign(v.cellIsText, v.cellIsText + (v.cellIsText == nullptr ? 0 : nCells));
    if (pixelsChanged) pixels.assign(v.pixels, v.pixels + nPixels);
    if (cellsChanged) cells.assign(v.cells, v.cells + (v.cells == nullptr ? 0 : nCells));
  }
};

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
    terminal_guard::arm(STDIN_FILENO, kLeave, leaveCurses);
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
      terminal_guard::disarm();
      throw ProgramExit(1, "QUORIX87 cannot use this terminal (TERM is not known to terminfo).");
    }
    g_cursesActive = true;
    cbreak();  // Ctrl+C stays a signal: it ends the program and restores the terminal
    flowControlOff();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the keys are decoded here, from the raw bytes
    if (has_colors()) start_color();
    setUpColours();
    keys_ = keySequencesFor(terminfoText);

    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (cols < kColumnsNeeded || rows < 25) {
      shutDown();
      throw ProgramExit(1, tooSmallMessage(25, cols, rows));
    }
    choosePicture();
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

  // Called at every wait of the program: when nothing has changed since
  // the last frame, nothing is made and nothing is sent.
  void present(const ScreenView& view) override {
    handleResize();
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
    const bool cursorChanged = view.cursorVisible != viewCursorVisible_ || view.cursorRow != viewCursorRow_ ||
                               view.cursorCol != viewCursorCol_;
    viewCursorVisible_ = view.cursorVisible;
    viewCursorRow_ = view.cursorRow;
    viewCursorCol_ = view.cursorCol;
    bool textChanged = false, pictureChanged = false;
    copy_.take(view, textChanged, pictureChanged);
    if (!modeChanged && !cursorChanged && !textChanged && !pictureChanged && !needsFullRedraw_ && !pictureStale_) {
      return;
    }
    // A terminal larger than the mode: the picture grows into it.
    int termRows = 0, termCols = 0;
    getmaxyx(stdscr, termRows, termCols);
    const ScreenView& shown = layout_.layOut(view, termRows, termCols, pictureLimit());
    grownRoles_.reset();
    if (layout_.grown()) grownRoles_ = pictureRoles(view, layout_.pictureBefore());
    if (shown.textRows != gridRows_ || shown.textCols != gridCols_) pictureChanged = true;
    gridRows_ = shown.textRows;
    gridCols_ = shown.textCols;
    cursorVisible_ = shown.cursorVisible;
    cursorRow_ = shown.cursorRow;
    cursorCol_ = shown.cursorCol;
    screenToCells(shown, incoming_);
    if (pictureChanged || pictureStale_) {
      makePicture(shown);
    } else {
      // Same pixels, same picture cells: the last frame's are kept.
      for (std::size_t i = 0; i < incoming_.size() && i < cells_.size(); ++i) {
        if (incoming_[i].picture) incoming_[i] = cells_[i];
      }
    }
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
      // Rounded up: a wait cut short by a fraction of a millisecond would
      // come back to poll without waiting until the deadline has passed.
      const int wait = static_cast<int>(
          std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
      const int got = readInput(wait);
      if (got < 0) return {InputEvent::Kind::Close, {}};  // the terminal went away
      if (got > 0) decode(false);
      const auto after = Clock::now();
      if (pending_.empty() && after >= deadline && (input_.empty() || after < partialDeadline_)) return {};
    }
  }

  // The program looks for keys between its steps many times in a row; the
  // terminal is asked at most once a millisecond (a key waits no longer).
  InputEvent backgroundInput() override {
    const auto now = Clock::now();
    if (pending_.empty() && input_.empty() && now - lastBackgroundLook_ < std::chrono::milliseconds(1)) return {};
    lastBackgroundLook_ = now;
    return nextInput(0);
  }

  double nowSeconds() override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

  // The terminal's own title is kept (pushed) before the first of ours and
  // given back (popped) at the end.
  void setTitle(const std::string& title) override {
    if (screen_ == nullptr || title == title_) return;
    if (title_.empty()) writeAll("\033[22;2t");
    title_ = title;
    writeAll("\033]2;" + title + "\007");
  }

 private:
  // ---- The picture ---------------------------------------------------------

  // Ctrl+S and Ctrl+Q are keys while the program runs: with the terminal's
  // flow control on, Ctrl+S would stop its output (and every screen) until
  // Ctrl+Q.  ncurses keeps this as the program's mode; the mode the program
  // found is given back when it ends (endwin, or the guard on a signal).
  static void flowControlOff() {
    termios t{};
    if (::tcgetattr(STDIN_FILENO, &t) != 0) return;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();
  }

  // Asks the terminal (and tmux) what it offers and settles the picture.
  // A fallback to symbols is silent: the map simply comes in symbols.
  void choosePicture() {
    GraphicsFacts facts;
    facts.environment = environmentList();
    if (options_.graphics != TerminalGraphics::Symbols) {
      askTerminal(mayAskForKitty(facts.environment), facts.answers);
      if (insideTmux(facts.environment)) facts.tmux = askTmux(kTmuxWaitMs);
    }
    choice_ = chooseTerminalGraphics(options_.graphics, facts);
    answers_ = facts.answers;
    tmux_ = facts.tmux;
    symbols_ = std::make_unique<SymbolPicture>(choice_.sextants, unicode_);
    if (choice_.picture != TerminalGraphics::Symbols) {
      pixels_ = std::make_unique<PixelPicture>(choice_.picture);
      const std::string_view remove = pixels_->removeAll();
      if (!remove.empty()) {
        terminal_guard::setLeave((choice_.throughTmux ? wrapForTmux(remove) : std::string(remove)) + kLeave);
      }
    }
  }

  // Sends the questions and waits for the attributes; keys typed meanwhile are kept.
  void askTerminal(bool askKitty, TerminalAnswers& answers) {
    const std::string questions = terminalQuestions(askKitty);
    if (!writeAll(questions)) return;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswersWaitMs);
    for (;;) {
      takeTerminalAnswers(input_, answers);
      if (answers.complete) return;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || readInput(static_cast<int>(left)) < 0) return;
    }
  }

  // The terminal's cell size in pixels: from the window size it reports,
  // else from its answer.  tmux reports 16 x 32 when the terminal outside
  // has not told it: that is taken as not known.
  void cellPixels(int& width, int& height) const {
    winsize ws{};
    width = answers_.cellWidth;
    height = answers_.cellHeight;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 && ws.ws_col > 0 &&
        ws.ws_row > 0) {
      width = ws.ws_xpixel / ws.ws_col;
      height = ws.ws_ypixel / ws.ws_row;
    }
    if (choice_.throughTmux && width == kTmuxGuessWidth && height == kTmuxGuessHeight) width = height = 0;
  }

  // A grown picture in sixel no larger than the terminal says it shows,
  // and at most kSixelMaxWidth wide: xterm as a VT340 tears wider images
  // although it answers 1000 x 1000.
  PictureLimit pictureLimit() const {
    if (pixels_ == nullptr || choice_.picture != TerminalGraphics::Sixel) return {};
    int cellWidth = 0, cellHeight = 0;
    cellPixels(cellWidth, cellHeight);
    if (cellWidth <= 0 || cellHeight <= 0) return {};
    const int width = answers_.sixelWidth > 0 ? std::min(answers_.sixelWidth, kSixelMaxWidth) : kSixelMaxWidth;
    const int rows = answers_.sixelHeight > 0 ? std::max(1, answers_.sixelHeight / cellHeight) : 0;
    return {rows, std::max(1, width / cellWidth)};
  }

  // The picture cells of incoming_ (or the image covering them) from the view.
  void makePicture(const ScreenView& view) {
    pictureStale_ = false;
    const CellRect rect = pictureBounds(view);
    int cellWidth = 0, cellHeight = 0, haveRows = 0, haveCols = 0;
    cellPixels(cellWidth, cellHeight);
    getmaxyx(stdscr, haveRows, haveCols);
    (void)haveCols;
    // An image reaching the last row could make the terminal scroll.
    const bool image = pixels_ != nullptr && !rect.empty() && pixels_->usable(cellWidth, cellHeight) &&
                       rect.row + rect.rows < haveRows;
    std::string picture;
    if (image) picture = pixels_->image(view, rect, cellWidth, cellHeight);
    if (picture.empty()) {
      symbols_->draw(view, rect, incoming_, grownRoles_ ? &*grownRoles_ : nullptr);
      dropImage();
      return;
    }
    if (rect != imageRect_) dropImage();
    image_ = std::move(picture);
    imageRect_ = rect;
    imageSent_ = false;
  }

  // The cells an image covered are written again (ncurses believes they
  // hold blanks already, so it would skip them).
  void dropImage() {
    if (imageRect_.empty()) return;
    if (pixels_ != nullptr) writeAll(wrapped(std::string(pixels_->removeAll())));
    wredrawln(stdscr, imageRect_.row, imageRect_.rows);
    imageRect_ = {};
    image_.clear();
  }

  std::string wrapped(const std::string& sequence) const {
    if (sequence.empty() || !choice_.throughTmux) return sequence;
    return wrapForTmux(sequence);
  }

  void sendImage() {
    if (image_.empty() || imageSent_) return;
    // Save the cursor, draw at the rectangle's corner, restore the cursor.
    // Through tmux all of it goes to the terminal outside, placed by the
    // pane's position there.
    const int top = imageRect_.row + 1 + (choice_.throughTmux ? tmux_.paneTop : 0);
    const int left = imageRect_.col + 1 + (choice_.throughTmux ? tmux_.paneLeft : 0);
    std::string out(pixels_->removeAll());
    out += "\x1b" "7" "\x1b[" + std::to_string(top) + ";" + std::to_string(left) + "H";
    out += image_;
    out += "\x1b" "8";
    writeAll(wrapped(out));
    imageSent_ = true;
  }

  // ---- Colours -------------------------------------------------------------

  // Every colour pair is made once at start, in a fixed numbering; pairs
  // made on demand while drawing leave ncurses' pair index with a node it
  // never frees.  Text pairs n x fg + bg, with two swapped: white on black
  // is pair 0 (set to exactly that), black on black takes its number.  So
  // 16 colours need 256 pairs and 8 colours the 64 that xterm has.  With
  // 256 or direct colours the picture has 256 pairs of its own, made from
  // the mode's palette (again when it changes).
  void setUpColours() {
    colours_ = has_colors() ? COLORS : 0;
    sixteenColours_ = colours_ >= 16 && COLOR_PAIRS >= 256;
    if (colours_ > 0 && !sixteenColours_ && (colours_ < 8 || COLOR_PAIRS < 64)) colours_ = 0;
    direct_ = colours_ >= 0x1000000;
    pictureBank_ = sixteenColours_ && COLOR_PAIRS >= kPicturePairs + 256 && (direct_ || colours_ >= 256);
    makeColourPairs();
  }

  int paletteSize() const { return sixteenColours_ ? 16 : 8; }

  short pairNumber(int fg, int bg) const {
    const int n = paletteSize();
    const int index = fg * n + bg, whiteOnBlack = 7 * n;
    return static_cast<short>(index == whiteOnBlack ? 0 : index == 0 ? whiteOnBlack : index);
  }

  int terminalColour(int pc) const {
    if (direct_) return static_cast<int>(kTerminalColours[pc & 15]);
    return kAnsiOfPc[pc & 7] + (sixteenColours_ && pc >= 8 ? 8 : 0);
  }

  void makeColourPairs() {
    if (colours_ == 0) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int n = paletteSize();
    for (int fg = 0; fg < n; ++fg) {
      for (int bg = 0; bg < n; ++bg) {
        const short pair = pairNumber(fg, bg);
        if (pair != 0) init_extended_pair(pair, terminalColour(fg), terminalColour(bg));
      }
    }
  }

  void setPicturePalette(const std::uint32_t palette[16]) {
    if (std::memcmp(palette, picturePalette_, sizeof picturePalette_) == 0 && picturePaletteSet_) return;
    std::memcpy(picturePalette_, palette, sizeof picturePalette_);
    picturePaletteSet_ = true;
    for (int i = 0; i < 16; ++i) {
      pictureStandard_[i] = static_cast<std::uint8_t>(nearestTerminalColour(palette[i]));
      pictureColour_[i] = direct_ ? static_cast<int>(palette[i]) : nearestFixedColour(palette[i]);
    }
    if (!pictureBank_) return;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 16; ++bg) {
        init_extended_pair(kPicturePairs + fg * 16 + bg, pictureColour_[fg], pictureColour_[bg]);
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
      const int pc = unicodeToCp437(ch);
      ch = static_cast<char32_t>(cp437ToAscii(static_cast<std::uint8_t>(pc < 0 ? '?' : pc)));
    }
    short pair = 0;
    if (cell.picture && pictureBank_) {
      pair = static_cast<short>(kPicturePairs + (fg & 15) * 16 + (bg & 15));
    } else {
      if (cell.picture) fg = pictureStandard_[fg & 15], bg = pictureStandard_[bg & 15];
      pair = pairFor(fg, bg, attrs);
      if (colours_ == 0 && bg > fg) attrs |= A_REVERSE;
    }
    wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  }

  // ---- Output --------------------------------------------------------------

  void draw(bool full) {
    int haveRows = 0, haveCols = 0;
    getmaxyx(stdscr, haveRows, haveCols);
    full = full || needsFullRedraw_ || drawn_.size() != cells_.size();
    if (full) {
      erase();
      clearok(stdscr, TRUE);
      needsFullRedraw_ = false;
      imageSent_ = false;  // a cleared screen loses the image
    }
    if (haveRows < rows_ || haveCols < std::max(kColumnsNeeded, cols_)) {
      erase();
      const std::string notice = "Make the terminal at least " + std::to_string(std::max(kColumnsNeeded, cols_)) +
                                 " x " + std::to_string(rows_) + " characters.";
      mvaddnstr(0, 0, notice.c_str(), haveCols);
      curs_set(0);
      refresh();
      needsFullRedraw_ = true;  // the screen comes back whole once the terminal is large enough
      pictureStale_ = true;
      return;
    }
    setPicturePalette(copy_.palette);
    // Only the cells that changed go to ncurses, which sends only those.
    for (int r = 0; r < gridRows_ && r < haveRows; ++r) {
      for (int c = 0; c < gridCols_ && c < haveCols; ++c) {
        const std::size_t i = toSize(r * gridCols_ + c);
        if (full || !(cells_[i] == drawn_[i])) putCell(r, c, cells_[i]);
      }
    }
    drawn_ = cells_;
    if (cursorVisible_ && cursorRow_ >= 1 && cursorRow_ <= gridRows_ && cursorCol_ >= 1 && cursorCol_ <= gridCols_) {
      curs_set(1);
      move(cursorRow_ - 1, cursorCol_ - 1);
    } else {
      curs_set(0);
      move(gridRows_ - 1, 0);
    }
    refresh();
    sendImage();
  }

  bool writeAll(const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
      const ssize_t w = ::write(STDOUT_FILENO, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }

  void shutDown() {
    if (screen_ == nullptr) return;
    if (pixels_ != nullptr && !imageRect_.empty()) writeAll(wrapped(std::string(pixels_->removeAll())));
    if (!title_.empty()) writeAll("\033[23;2t");
    leaveCurses();
    delscreen(screen_);
    screen_ = nullptr;
    terminal_guard::disarm();
  }

  // ---- Input ---------------------------------------------------------------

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
    // An answer that came after the wait at start is no key.
    TerminalAnswers late;
    takeTerminalAnswers(input_, late);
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
    pictureStale_ = true;  // the cells may have another size in pixels now
    return true;
  }

  TerminalBackendOptions options_;
  std::string title_;  // the last title set; empty: none yet
  SCREEN* screen_ = nullptr;
  bool unicode_ = false;
  int colours_ = 0;
  bool sixteenColours_ = false, direct_ = false, pictureBank_ = false;
  std::uint32_t picturePalette_[16] = {};
  bool picturePaletteSet_ = false;
  std::uint8_t pictureStandard_[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  int pictureColour_[16] = {};
  std::vector<KeySequence> keys_;
  std::string input_;
  std::deque<InputEvent> pending_;
  ViewCopy copy_;
  std::vector<TerminalCell> cells_, incoming_, drawn_;
  int mode_ = -1, rows_ = 0, cols_ = 0;  // the mode's text cells
  TerminalLayout layout_;
  std::optional<ColourRoles> grownRoles_;  // a grown picture's colour roles, from the picture as drawn
  int gridRows_ = 0, gridCols_ = 0;  // the cells drawn: the mode's, or the terminal's when the picture grew
  bool viewCursorVisible_ = false;   // the view's cursor, to tell a change
  int viewCursorRow_ = 1, viewCursorCol_ = 1;
  bool cursorVisible_ = false;  // where it is drawn
  int cursorRow_ = 1, cursorCol_ = 1;
  bool needsFullRedraw_ = true;
  bool pictureStale_ = false;
  Clock::time_point partialDeadline_{};
  Clock::time_point lastBackgroundLook_{};
  GraphicsChoice choice_;
  TerminalAnswers answers_;
  TmuxFacts tmux_;
  std::unique_ptr<SymbolPicture> symbols_;
  std::unique_ptr<PixelPicture> pixels_;
  std::string image_;
  CellRect imageRect_;
  bool imageSent_ = false;
};

}  // namespace

bool terminalAvailable() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

std::unique_ptr<Backend> makeTerminalBackend(const TerminalBackendOptions& options) {
  return std::make_unique<TerminalBackend>(options);
}

}  // namespace quorix
