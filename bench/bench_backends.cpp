// What one present() costs the backends on a 640 x 480 screen whose map
// viewport (columns 26..75, rows 6..29) is graphics: the window's copy,
// comparison and colour conversion, the terminal's cell picture, and the
// sixel image of the viewport.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/terminal/terminal_cells.hpp"
#include "platform/window/window_frame.hpp"

namespace {

struct VgaScreen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480);
  std::vector<quorix::TextCell> cells = std::vector<quorix::TextCell>(30 * 80);
  std::vector<std::uint8_t> isText = std::vector<std::uint8_t>(30 * 80, 1);
  quorix::ScreenView view;
  VgaScreen() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<std::uint8_t>(((x / 3) ^ (y / 5)) & 15);
    for (int r = 5; r < 29; ++r)
      for (int c = 25; c < 75; ++c) isText[r * 80 + c] = 0;
    view.mode = 12;
    view.width = 640;
    view.height = 480;
    view.textRows = 30;
    view.cellHeight = 16;
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
    for (int i = 0; i < 16; ++i) view.palette[i] = quorix::kTerminalColours[i];
  }
};

void BM_WindowSnapshotAndCompose(benchmark::State& state) {
  VgaScreen s;
  quorix::FrameSnapshot frame, previous;
  std::vector<std::uint32_t> argb(640 * 480);
  for (auto _ : state) {
    quorix::takeSnapshot(s.view, frame);
    benchmark::DoNotOptimize(frame == previous);
    quorix::composeFrame(frame, {true, true}, argb.data(), 640);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowSnapshotAndCompose);

}  // namespace
