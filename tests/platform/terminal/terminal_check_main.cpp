// Shows a test screen through the terminal backend and logs every input,
// one line each, for the tmux test.  Ends in one of the ways the program
// can end, so each is seen to restore the terminal:
//   Escape: the backend is destroyed;  q: exit() with the backend alive;
//   x: an uncaught exception (abort);  Ctrl+C: the interrupt signal.
// Screen (mode 0, or 12 with --mode 12): row 1 the title in yellow on blue,
// row 3 the last key, rows 5-14 columns 41-60 graphics (red above green),
// row 15 columns 41-60 half blocks (yellow over blue), rows 16-17 columns
// 41-60 vertical stripes two pixels wide (light red and light green, too
// fine for half blocks: a sixel terminal shows them), row 2 box drawing.
// --graphics MODE chooses the picture (as --terminal-graphics does);
// --blink makes the first cell of row 3 blink.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/terminal/terminal_backend.hpp"

namespace {

const std::uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Screen {
  quorix::ScreenView view;
  std::vector<std::uint8_t> pixels;
  std::vector<quorix::TextCell> cells;
  std::vector<std::uint8_t> isText;

  explicit Screen(int mode) {
    const int rows = mode == 12 ? 30 : 25;
    view.mode = mode;
    view.width = 640;
    view.height = rows * 16;
    view.textRows = rows;
    view.textCols = 80;
    view.cellHeight = 16;
    std::memcpy(view.palette, kColours, sizeof kColours);
    pixels.assign(quorix::gridSize(view.height, view.width), 0);
    cells.assign(quorix::gridSize(rows, 80), quorix::TextCell{});
    isText.assign(cells.size(), 1);
    for (int r = 5; r <= 17; ++r) {
      for (int c = 41; c <= 60; ++c) {
        isText[quorix::gridIndex(r - 1, c - 1, 80)] = 0;
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 8; ++x) {
            const std::uint8_t stripe = (x / 2) % 2 == 0 ? 12 : 10;
            const std::uint8_t colour = r <= 9 ? 4 : r <= 14 ? 2 : r == 15 ? (y < 8 ? 14 : 1) : stripe;
            pixels[quorix::gridIndex((r - 1) * 16 + y, (c - 1) * 8 + x, 640)] = colour;
          }
        }
      }
    }
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
  }

  void text(int row, int col, const std::string& s, std::uint8_t fg, std::uint8_t bg) {
    for (std::size_t i = 0; i < s.size() && col - 1 + static_cast<int>(i) < 80; ++i) {
      cells[quorix::gridIndex(row - 1, col - 1, 80) + i] = {static_cast<std::uint8_t>(s[i]), fg, bg, false};
    }
  }
};

std::string describe(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "EXT " + std::to_string(static_cast<unsigned char>(key[1]));
  if (key == "\r") return "ENTER";
  if (key == "\b") return "BKSP";
  if (key == "\x1b") return "ESC";
  if (static_cast<unsigned char>(key[0]) >= 0x80) return "CP437 " + std::to_string(static_cast<unsigned char>(key[0]));
  return "CHAR " + key;
}

}  // namespace

// An exception that escapes ends the check program, which its test reports.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  const char* logPath = "/dev/null";
  int mode = 0;
  quorix::TerminalBackendOptions options;
  bool blink = false;
  for (int i = 1; i < argc; ++i) blink = blink || std::strcmp(argv[i], "--blink") == 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--log") == 0) logPath = argv[++i];
    else if (std::strcmp(argv[i], "--mode") == 0) mode = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--graphics") == 0) quorix::parseTerminalGraphics(argv[++i], options.graphics);
  }
  std::FILE* log = std::fopen(logPath, "w");
  if (log == nullptr) return 3;
  try {
    auto backend = quorix::makeTerminalBackend(options);
    Screen screen(mode);
    screen.text(1, 1, "QUORIX87 terminal check", 14, 1);
    screen.text(2, 1, "\xC9\xCD\xCD\xBB", 7, 0);
    screen.text(3, 1, "Last key: none", 7, 0);
    if (blink) screen.cells[quorix::gridIndex(2, 0, 80)].blink = true;
    screen.text(screen.view.textRows, 1, "F1 Prefix  F3 Lat/Lon  F9 Quit", 14, 0);
    screen.view.cursorVisible = true;
    screen.view.cursorRow = 3;
    screen.view.cursorCol = 30;
    backend->present(screen.view);
    std::fprintf(log, "READY\n");
    std::fflush(log);
    for (;;) {
      const quorix::InputEvent event = backend->nextInput(500);
      if (event.kind == quorix::InputEvent::Kind::Close) {
        std::fprintf(log, "CLOSE\n");
        break;
      }
      if (event.kind != quorix::InputEvent::Kind::Key) {
        backend->present(screen.view);
        continue;
      }
      const std::string what = describe(event.key);
      std::fprintf(log, "%s\n", what.c_str());
      std::fflush(log);
      screen.text(3, 1, "Last key: " + what + "          ", 7, 0);
      backend->present(screen.view);
      if (event.key == "\x1b") break;
      if (event.key == "q") std::exit(0);
      if (event.key == "x") throw std::runtime_error("uncaught on purpose");
    }
  } catch (const quorix::ProgramExit& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return e.status();
  }
  std::fclose(log);
  return 0;
}
