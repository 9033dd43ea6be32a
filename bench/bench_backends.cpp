// What one present() costs the window backend on a 640 x 480 screen whose
// map viewport (columns 26..75, rows 6..29) is graphics: the copy, the
// comparison and the colour conversion.  (The terminal's redraw is in
// bench_terminal.)
#include <benchmark/benchmark.h>

#include <vector>

#include "core/grid_index.hpp"
#include "platform/window/window_frame.hpp"

namespace {

struct VgaScreen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(quorix::gridSize(480, 640));
  std::vector<quorix::TextCell> cells = std::vector<quorix::TextCell>(quorix::gridSize(30, 80));
  std::vector<std::uint8_t> isText = std::vector<std::uint8_t>(quorix::gridSize(30, 80), 1);
  quorix::ScreenView view;
  VgaScreen() {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        pixels[quorix::gridIndex(y, x, 640)] = static_cast<std::uint8_t>(((x / 3) ^ (y / 5)) & 15);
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
    const std::uint32_t ega[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) view.palette[i] = ega[i];
  }
};

void BM_WindowSnapshotAndCompose(benchmark::State& state) {
  VgaScreen s;
  quorix::FrameSnapshot frame, previous;
  std::vector<std::uint32_t> argb(quorix::gridSize(480, 640));
  for (auto _ : state) {
    quorix::takeSnapshot(s.view, frame);
    benchmark::DoNotOptimize(frame == previous);
    quorix::composeFrame(frame, {true, true}, argb.data(), 640);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowSnapshotAndCompose);

}  // namespace
