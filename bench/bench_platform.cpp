// The raster's costly operations: filling the VGA map viewport with a
// colour and with the shading tile, and presenting a full screen headless.
#include <benchmark/benchmark.h>

#include "platform/framebuffer.hpp"
#include "platform/headless/headless.hpp"
#include "platform/raster.hpp"
#include "platform/screen_modes.hpp"

namespace {

using namespace quorix;

struct MapCanvas {
  Framebuffer fb;
  Raster r;
  MapCanvas() {
    const ModeGeometry& g = *findModeGeometry(12);
    fb.reset(g);
    r.reset(g, fb);
    r.setViewport(200, 79, 600, 459, 14);  // 401 x 381 pixels
    r.setWindow(-180, -90, 180, 90);
  }
};

ShadingTile tile() {
  ShadingTile t{};
  for (std::size_t row = 0; row < 8; ++row)
    for (std::size_t col = 0; col < 8; ++col) t[row][col] = ((row / 2 + col / 2) % 2) ? 12 : 4;
  return t;
}

void BM_TileFillMapViewport(benchmark::State& state) {
  MapCanvas c;
  const ShadingTile t = tile();
  for (auto _ : state) {
    c.r.clearViewport();
    c.r.paintTile(0, 0, t, 14);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 401 * 381);
}
BENCHMARK(BM_TileFillMapViewport)->Unit(benchmark::kMicrosecond);

void BM_ColourFillMapViewport(benchmark::State& state) {
  MapCanvas c;
  for (auto _ : state) {
    c.r.clearViewport();
    c.r.paint(0, 0, 1, 14);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 401 * 381);
}
BENCHMARK(BM_ColourFillMapViewport)->Unit(benchmark::kMicrosecond);

// The clearing alone, to read the fills' own share off the two above.
void BM_ClearMapViewport(benchmark::State& state) {
  MapCanvas c;
  for (auto _ : state) {
    c.r.clearViewport();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearMapViewport)->Unit(benchmark::kMicrosecond);

// A full-screen present: the platform hands a VGA screen to the headless
// backend, as at every keyboard read.
void BM_PresentFullScreenHeadless(benchmark::State& state) {
  auto platform = makeHeadlessPlatform({});
  platform->enterMode(12);
  for (auto _ : state) {
    platform->backend().present(platform->screenView());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentFullScreenHeadless)->Unit(benchmark::kMicrosecond);

// Every cell of the 80 x 30 screen printed: glyphs drawn into the pixels.
void BM_PrintFullTextScreenVga(benchmark::State& state) {
  auto platform = makeHeadlessPlatform({});
  platform->enterMode(12);
  const std::string row(80, 'W');
  for (auto _ : state) {
    for (int r = 1; r <= 30; ++r) {
      platform->locate(r, 1);
      platform->print(row);
    }
  }
  state.SetItemsProcessed(state.iterations() * 80 * 30);
}
BENCHMARK(BM_PrintFullTextScreenVga)->Unit(benchmark::kMicrosecond);

// The picture a {SHOT} writes: pixels plus the cursor, as the PNG gets them.
void BM_ScreenPictureVga(benchmark::State& state) {
  auto platform = makeHeadlessPlatform({});
  platform->enterMode(12);
  platform->showCursor(true);
  for (auto _ : state) {
    auto picture = screenPicture(platform->screenView());
    benchmark::DoNotOptimize(picture.data());
  }
}
BENCHMARK(BM_ScreenPictureVga)->Unit(benchmark::kMicrosecond);

}  // namespace
