#pragma once
// The platform: the display, keyboard, events, clock, printer and files as
// the program uses them.  One concrete class holds the emulated PC screen
// (text cells and a palette-indexed framebuffer per mode), the key buffer,
// the event scheduler, the printer and the file store; a Backend (headless,
// window, terminal) only shows the screen and supplies keys and the clock.
// Nothing else in the program touches SDL, terminals or files.
//
// Conventions: text rows and columns count from 1; pixel rows from 0 at the
// top; world coordinates (after setWindow) have y up.  Colours are palette
// numbers 0..15 (16..31 blink on the text screen).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/printer_sink.hpp"
#include "host/printed_pdf.hpp"
#include "core/text_format.hpp"
#include "core/text_item_reader.hpp"
#include "core/records.hpp"
#include "platform/key_buffer.hpp"
#include "platform/text_cell.hpp"

namespace quorix {

// Thrown to end the run: Quit (status 0), the window closed (0), a headless
// key script used up while the program waits for a key (2), a fatal
// platform failure (1).  main() catches it, restores the display and exits.
class ProgramExit : public std::runtime_error {
 public:
  ProgramExit(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }
 private:
  int status_;
};

struct ScreenView {
  int mode = 0;
  int width = 640, height = 400;  // pixels of the emulated screen
  int textRows = 25, textCols = 80;
  int cellWidth = 8, cellHeight = 16;
  const std::uint8_t* pixels = nullptr;  // width * height palette indices, text already drawn in
  const TextCell* cells = nullptr;       // textRows * textCols, what the text layer holds
  // Cells whose glyph pixels are intact (nothing drawn over them since the text was printed).
  const std::uint8_t* cellIsText = nullptr;
  int cursorRow = 1, cursorCol = 1;
  bool cursorVisible = false;
  std::uint32_t palette[16] = {};  // 0xRRGGBB of each colour number in this mode
};

// One input from a backend.
struct InputEvent {
  enum class Kind { None, Key, Close } kind = Kind::None;
  std::string key;  // classic keystroke text for Kind::Key
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string name() const = 0;
  virtual bool supportsMode(int mode) const = 0;
  // Show the screen.  Called whenever the program reads the keyboard or
  // waits, and after a mode change; a backend may skip frames.
  virtual void present(const ScreenView& view) = 0;
  // The program reads the keyboard: wait up to timeoutMs (0: do not wait)
  // for one input.
  virtual InputEvent nextInput(int timeoutMs) = 0;
  // Between program steps, and right after nextInput: an input that has
  // already arrived, without waiting.  A backend whose keys are scripted
  // (delivered only when the program reads) returns none here.
  virtual InputEvent backgroundInput() { return nextInput(0); }
  // Local wall time (or a virtual clock) in seconds since the epoch.
  virtual double nowSeconds() = 0;
  // The window's or the terminal's title; a backend without one ignores it.
  virtual void setTitle(const std::string& /*title*/) {}
};

struct PlatformOptions {
  std::string printerTarget;  // empty: QUORIX.PRN; a path, or "|command args" to pipe into a command
  Paper printerPaper = Paper::letter;  // of a PDF printer target (a path ending in .pdf)
  std::string directory = ".";  // where bare file names are looked up
  std::chrono::milliseconds printCommandLimit{5000};  // a print command's time to take a page and end
};

// What went wrong with printed output since the last look (empty message:
// nothing), for the screen.
struct PrintingTrouble {
  std::string message;
  bool keptInDefaultFile = false;  // the page is in QUORIX.PRN instead
};

// Escape at a prompted input while an EscapeLeavesPrompts guard lives: the
// input ends on a new line and throws this, so that the dialogue that set
// the guard can leave its prompts and put back what it had changed.
// Without a guard Escape only clears the line being typed.
struct PromptEscaped {};

class EscapeLeavesPrompts;

class Platform {
 public:
  Platform(std::unique_ptr<Backend> backend, PlatformOptions options = {});
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  friend class EscapeLeavesPrompts;

  Backend& backend();
  // The screen as a backend is shown it (valid until the next operation).
  ScreenView screenView() const;

  // ---- Text --------------------------------------------------------------
  void clearScreen();    // whole screen, cursor home, viewport reset
  void clearViewport();  // only the graphics viewport (to colour 0)
  void locate(int row, int col);
  void showCursor(bool visible);
  void print(std::string_view text);          // no line end
  void printLine(std::string_view text = {}); // with line end; scrolls on the last row
  void printNumber(float value);              // numberItem form, no line end
  void printUsing(std::string_view tmpl, std::initializer_list<FormatArg> args, bool lineEnd = true);
  void setTextColour(int fg, int bg);  // mode rules: 12+ fg only; 0, 8, 9 both; else nothing
  int textRows() const;
  int cursorRow() const;
  int cursorColumn() const;

  // Prompted input: prompt, "? ", an edited line up to Enter.  A non-number
  // where a number is asked, or extra comma items, print "Redo from start".
  // Empty answers read 0 or empty text.  Events wait until Enter.
  float inputNumber(std::string_view prompt);
  std::string inputText(std::string_view prompt);
  // The typed line as it is, once `accepts` takes it; any other line is a
  // "Redo from start" as above.
  std::string inputAccepted(std::string_view prompt, const std::function<bool(std::string_view)>& accepts);

  // ---- Keyboard and events -------------------------------------------------
  std::string pollKey();  // pending keystroke or empty; runs due events first
  std::string waitKey();  // one keystroke, not echoed
  // Block briefly until input or a due event (for polling loops).
  void idle();
  void setFunctionKeyHandler(int n, std::function<void()> handler);
  void enableFunctionKey(int n, bool enabled);  // an enabled key is trapped, a disabled one is buffered
  // Timer every `seconds` (1..86,400) running handler; returns false when the
  // interval cannot be armed.  timerOn switches its events on or off.
  bool setTimer(int seconds, std::function<void()> handler);
  void timerOn(bool on);
  bool timerIsOn() const;

  // ---- Graphics ------------------------------------------------------------
  bool enterMode(int mode);  // 0, 2, 3, 9, 10, 11, 12; false when the backend refuses it
  int screenMode() const;
  int screenWidth() const;
  int screenHeight() const;
  void setViewport(int x1, int y1, int x2, int y2, int borderColour);  // pixels, y down
  void setWindow(float x1, float y1, float x2, float y2);             // world, y up
  void line(float x1, float y1, float x2, float y2, int colour);
  void lineStep(float dx, float dy, int colour);  // from the last point
  void box(float x1, float y1, float x2, float y2, int colour);
  void paint(float x, float y, int colour, int borderColour);
  void paintTile(float x, float y, const ShadingTile& tile, int borderColour);
  int pointColour(float x, float y);  // -1 outside the viewport
  // Every viewport pixel gets recolour(world x, world y, its colour); an
  // answer outside 0..15 leaves it as it is.  Nothing in text mode.
  void recolourViewport(const std::function<int(float x, float y, int colour)>& recolour);
  // Capture a world rectangle into 16-bit words; put it back OR-combined with
  // its lower-left corner at (x, y).  Parts outside the viewport are clipped.
  void getImage(float x1, float y1, float x2, float y2, std::span<std::uint16_t> image);
  void putImageOr(float x, float y, std::span<const std::uint16_t> image);

  // ---- Files -----------------------------------------------------------------
  bool canOpen(const std::string& name);  // there and not a directory
  std::optional<std::string> readFile(const std::string& name);  // whole file
  // The whole file when it is a regular file of at most maxBytes bytes;
  // else why not (a FIFO or a device is refused without blocking).
  struct DataFile {
    std::optional<std::string> bytes;
    std::string problem;  // empty when read; "not a regular file", "larger than 1048576 bytes", ...
    bool missing = false;
  };
  DataFile readDataFile(const std::string& name, std::size_t maxBytes);
  // Removes what a rewrite of one of these files left when the program was
  // killed in the middle of it (NAME.XXXXXX).
  void removeStaleTemporaries(std::initializer_list<std::string_view> names);
  // Replace a file atomically (temporary file and rename); false on failure.
  bool writeFileAtomic(const std::string& name, std::string_view bytes);
  // Saved memory block: byte FD, three 16-bit LE words (segment, offset,
  // length), then length bytes.
  bool saveBlock(const std::string& name, const void* data, std::size_t bytes);
  bool loadBlock(const std::string& name, void* data, std::size_t maxBytes);
  // A file that is exactly one saved block of `bytes` data bytes (no more,
  // no fewer, nothing after it) is loaded; anything else loads nothing.
  bool loadWholeBlock(const std::string& name, void* data, std::size_t bytes);
  bool holdsWholeBlock(const std::string& name, std::size_t bytes);

  // ---- Clock -----------------------------------------------------------------
  // The title of the window or terminal the screen is shown in.
  void setTitle(const std::string& title);
  std::string dateText();  // "mm-dd-yyyy"
  std::string timeText();  // "hh:mm:ss"

  // ---- Printer ---------------------------------------------------------------
  PrinterSink& printer();
  void flushPrinter();  // at form feeds and at exit
  // What went wrong with the last delivery of printed output (empty: nothing).
  const std::string& printerError() const;
  // The first printing problem since the last call (once per report).
  PrintingTrouble takePrintingTrouble();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// While it lives, Escape at any prompted input of the platform throws
// PromptEscaped (guards nest).
class EscapeLeavesPrompts {
 public:
  explicit EscapeLeavesPrompts(Platform& platform);
  ~EscapeLeavesPrompts();
  EscapeLeavesPrompts(const EscapeLeavesPrompts&) = delete;
  EscapeLeavesPrompts& operator=(const EscapeLeavesPrompts&) = delete;

 private:
  Platform& platform_;
};

}  // namespace quorix
