// What one present() costs the window backend on a 640 x 480 screen whose
// map viewport (columns 26..75, rows 6..29) is graphics: the copy, the
// comparison and the colour conversion.  (The terminal's redraw is in
// bench_terminal.)
#include <benchmark/benchmark.h>

#include <vector>

#include "core/grid_index.hpp"
#include "platform/window/window_frame.hpp"
#include "vga_screen.hpp"

namespace {

// The screen's pixels in a pattern of stripes, so the colour conversion
// meets every palette entry.
struct PatternScreen : quorix::bench::VgaScreen {
  PatternScreen() {
    for (int y = 0; y < mode.height; ++y)
      for (int x = 0; x < mode.width; ++x)
        pixels[quorix::gridIndex(y, x, mode.width)] = static_cast<std::uint8_t>(((x / 3) ^ (y / 5)) & 15);
  }
};

void BM_WindowSnapshotAndCompose(benchmark::State& state) {
  PatternScreen s;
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
