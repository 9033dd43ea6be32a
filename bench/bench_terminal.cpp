// What a full redraw of the map costs the terminal backend, end to end: the
// backend on a pseudo-terminal of 100 x 32 cells (8 x 16 pixels each), given
// two VGA screens with different maps by turns, so that every present()
// makes the whole picture again (the cells' symbols with chafa, or the
// image) and sends it; a thread reads the terminal's side meanwhile.
#include <benchmark/benchmark.h>
#include <png.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/terminal/terminal_backend.hpp"

namespace {

const std::uint32_t kEga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A VGA screenshot of the program as palette numbers, the map viewport
// (columns 26..75, rows 6..29) as picture cells.
struct VgaScreen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(quorix::gridSize(480, 640));
  std::vector<quorix::TextCell> cells = std::vector<quorix::TextCell>(quorix::gridSize(30, 80));
  std::vector<std::uint8_t> isText = std::vector<std::uint8_t>(quorix::gridSize(30, 80), 1);
  quorix::ScreenView view;

  explicit VgaScreen(const std::string& png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> rgb;
    if (png_image_begin_read_from_file(&image, png.c_str()) != 0) {
      image.format = PNG_FORMAT_RGB;
      rgb.resize(PNG_IMAGE_SIZE(image));
      if (image.width != 640 || image.height != 480 ||
          png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        rgb.clear();
      }
    }
    for (std::size_t i = 0; i < pixels.size() && !rgb.empty(); ++i) {
      const std::uint32_t c = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
      for (std::uint8_t k = 0; k < 16; ++k) {
        if (kEga[k] == c) pixels[i] = k;
      }
    }
    for (int r = 5; r < 29; ++r)
      for (int c = 25; c < 75; ++c) isText[quorix::gridIndex(r, c, 80)] = 0;
    view.mode = 12;
    view.width = 640;
    view.height = 480;
    view.textRows = 30;
    view.cellHeight = 16;
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
    for (int i = 0; i < 16; ++i) view.palette[i] = kEga[i];
  }
};

// Standard input and output on a pseudo-terminal for the benchmark's run.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize ws{};
    ws.ws_col = 100;
    ws.ws_row = 32;
    ws.ws_xpixel = 800;
    ws.ws_ypixel = 512;
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
    savedIn_ = ::dup(STDIN_FILENO);
    savedOut_ = ::dup(STDOUT_FILENO);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes_ += static_cast<std::size_t>(n);
      }
    });
  }
  ~PseudoTerminal() {
    if (master_ < 0) return;
    std::fflush(stdout);
    ::dup2(savedIn_, STDIN_FILENO);
    ::dup2(savedOut_, STDOUT_FILENO);
    ::close(savedIn_);
    ::close(savedOut_);
    ::close(master_);  // ends the reader
    reader_.join();
  }
  bool ok() const { return master_ >= 0; }
  std::size_t bytes() const { return bytes_; }

 private:
  int master_ = -1, savedIn_ = -1, savedOut_ = -1;
  std::thread reader_;
  std::atomic<std::size_t> bytes_{0};
};

void fullRedraws(benchmark::State& state, quorix::TerminalGraphics graphics) {
  const VgaScreen a(std::string(QUORIX_SOURCE_DIR) + "/docs/images/qa-vga-path-and-signals.png");
  const VgaScreen b(std::string(QUORIX_SOURCE_DIR) + "/docs/images/qa-vga-long-path.png");
  std::size_t sent = 0;
  {
    PseudoTerminal pty;
    if (!pty.ok()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    auto backend = quorix::makeTerminalBackend({graphics});
    bool first = true;
    backend->present(a.view);
    const std::size_t before = pty.bytes();
    for (auto _ : state) {
      backend->present(first ? b.view : a.view);
      first = !first;
    }
    sent = pty.bytes() - before;
    backend.reset();
  }
  state.counters["bytes_per_redraw"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}

void BM_TerminalMapRedrawSymbols(benchmark::State& state) { fullRedraws(state, quorix::TerminalGraphics::Symbols); }
void BM_TerminalMapRedrawSixel(benchmark::State& state) { fullRedraws(state, quorix::TerminalGraphics::Sixel); }
void BM_TerminalMapRedrawKitty(benchmark::State& state) { fullRedraws(state, quorix::TerminalGraphics::Kitty); }
BENCHMARK(BM_TerminalMapRedrawSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerminalMapRedrawSixel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerminalMapRedrawKitty)->Unit(benchmark::kMillisecond);

}  // namespace
