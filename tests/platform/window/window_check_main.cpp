// Shows test pictures in the window backend and writes every input it gets
// to a log, one line each, for the virtual-X-server test:
//   picture "bands" (mode 9): colour 1 on the left half, 14 on the right;
//   F2: all colour 4; F4: the text screen with a blinking cell at row 1,
//   column 1 (character pixels 15 on background 4) on colour 0.
// Ends on Escape or when the window is closed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/window/window_backend.hpp"

namespace {

struct Picture {
  quorix::ScreenView view;
  std::vector<std::uint8_t> pixels;
  std::vector<quorix::TextCell> cells;
  std::vector<std::uint8_t> isText;
};

const std::uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void setUp(Picture& p, int mode, int width, int height, int rows, int cellHeight) {
  p.view = {};
  p.view.mode = mode;
  p.view.width = width;
  p.view.height = height;
  p.view.textRows = rows;
  p.view.textCols = 80;
  p.view.cellWidth = 8;
  p.view.cellHeight = cellHeight;
  std::memcpy(p.view.palette, kColours, sizeof kColours);
  p.pixels.assign(quorix::gridSize(height, width), 0);
  p.cells.assign(quorix::gridSize(rows, 80), quorix::TextCell{});
  p.isText.assign(p.cells.size(), 1);
  p.view.pixels = p.pixels.data();
  p.view.cells = p.cells.data();
  p.view.cellIsText = p.isText.data();
}

void bands(Picture& p) {
  setUp(p, 9, 640, 350, 25, 14);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) p.pixels[quorix::gridIndex(y, x, 640)] = x < 320 ? 1 : 14;
}

void solid(Picture& p, std::uint8_t colour) {
  setUp(p, 9, 640, 350, 25, 14);
  std::fill(p.pixels.begin(), p.pixels.end(), colour);
}

void blinkingText(Picture& p) {
  setUp(p, 0, 640, 400, 25, 16);
  p.cells[0] = {219, 15, 4, true};  // a full block: every character pixel is foreground
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) p.pixels[quorix::gridIndex(y, x, 640)] = 15;
}

std::string describe(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "EXT " + std::to_string(static_cast<unsigned char>(key[1]));
  if (key == "\r") return "ENTER";
  if (key == "\b") return "BKSP";
  if (key == "\x1b") return "ESC";
  return "CHAR " + key;
}

}  // namespace

int main(int argc, char** argv) {
  const char* logPath = nullptr;
  quorix::WindowBackendOptions options;
  options.title = "QUORIX87 check";
  options.initialScale = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) logPath = argv[++i];
    if (std::strcmp(argv[i], "--software") == 0) options.softwareRenderer = true;
  }
  std::FILE* log = logPath != nullptr ? std::fopen(logPath, "w") : stdout;
  if (log == nullptr) return 3;
  try {
    auto backend = quorix::makeWindowBackend(options);
    Picture picture;
    bands(picture);
    std::fprintf(log, "READY\n");
    std::fflush(log);
    for (;;) {
      backend->present(picture.view);
      const quorix::InputEvent event = backend->nextInput(100);
      if (event.kind == quorix::InputEvent::Kind::Close) {
        std::fprintf(log, "CLOSE\n");
        break;
      }
      if (event.kind != quorix::InputEvent::Kind::Key) continue;
      std::fprintf(log, "%s\n", describe(event.key).c_str());
      std::fflush(log);
      if (event.key == std::string{'\0', char(60)}) solid(picture, 4);
      if (event.key == std::string{'\0', char(62)}) blinkingText(picture);
      if (event.key == "\x1b") break;
    }
  } catch (const quorix::ProgramExit& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return e.status();
  }
  if (log != stdout) std::fclose(log);
  return 0;
}
