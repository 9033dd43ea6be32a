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
#include "vga_screen.hpp"

namespace {

// A VGA screenshot of the program (a PNG in the mode's palette) as palette
// numbers; colours outside the palette stay 0.
struct ScreenshotScreen : quorix::bench::VgaScreen {
  explicit ScreenshotScreen(const std::string& png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> rgb;
    if (png_image_begin_read_from_file(&image, png.c_str()) != 0) {
      image.format = PNG_FORMAT_RGB;
      rgb.resize(PNG_IMAGE_SIZE(image));
      if (image.width != static_cast<unsigned>(mode.width) || image.height != static_cast<unsigned>(mode.height) ||
          png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        rgb.clear();
      }
    }
    for (std::size_t i = 0; i < pixels.size() && !rgb.empty(); ++i) {
      const std::uint32_t c = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
      for (std::uint8_t k = 0; k < 16; ++k) {
        if (mode.palette[k] == c) pixels[i] = k;
      }
    }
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
  const ScreenshotScreen a(std::string(QUORIX_SOURCE_DIR) + "/docs/images/qa-vga-path-and-signals.png");
  const ScreenshotScreen b(std::string(QUORIX_SOURCE_DIR) + "/docs/images/qa-vga-long-path.png");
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
