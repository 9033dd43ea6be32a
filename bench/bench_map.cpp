// The map steps on the headless platform, with the shipped WORLD.ALL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "map/world_map.hpp"
#include "map/map_window.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"
#include "prediction/date_time_text.hpp"

namespace quorix {
namespace {

struct Session {
  std::filesystem::path dir;
  std::unique_ptr<Platform> platform;
  ProgramSettings settings;
  RunState run;

  Session() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quorix-bench-map-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(QUORIX_SOURCE_DIR) / "data/WORLD.ALL", dir / "WORLD.ALL");
    HeadlessOptions options;
    options.directory = dir.string();
    options.clock = "06-21-2027 12:00:00";
    platform = makeHeadlessPlatform(options);
    settings.graphicsModeName = "VGA";
    settings.home = {52.5f, 13.4f};
    run.screenMode = 12;
    run.mode = graphicsModeParams("VGA").value();
    platform->enterMode(12);
    run.dateText = "06-21";
    run.timeText = "12:00";
    parseDateTime(run);
  }
  ~Session() {
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  MapView view() { return MapView{*platform, run.mode, run.screenMode, settings.home}; }
  void build() {
    prepareMapScreen(view(), true);
    buildWorldMap(view(), run);
    prepareMapScreen(view(), false);
  }
};

void BM_BuildWorldMap(benchmark::State& state) {
  Session s;
  for (auto _ : state) s.build();
}
BENCHMARK(BM_BuildWorldMap)->Unit(benchmark::kMillisecond);

void BM_ComposeMap(benchmark::State& state) {
  Session s;
  s.build();
  for (auto _ : state) composeMap(s.view(), s.run, s.settings.sunspotNumber);
}
BENCHMARK(BM_ComposeMap)->Unit(benchmark::kMicrosecond);

void BM_LoadMapHalves(benchmark::State& state) {
  Session s;
  s.build();
  for (auto _ : state) loadMapHalves(*s.platform, s.run);
}
BENCHMARK(BM_LoadMapHalves)->Unit(benchmark::kMicrosecond);

// The program from its start to the first key wait of the main loop, with
// both cached halves present (so the map is loaded, not built): title key,
// options menu accepted, map composed, then F9.  Includes starting the
// process.
void BM_StartUpWithCachedHalves(benchmark::State& state) {
  Session s;
  s.build();
  const std::filesystem::path src(QUORIX_SOURCE_DIR);
  for (const char* f : {"QUORIX.ATL", "PREFIX.ATL", "QUORIX.DEF", "SEA-MAP.DAT"}) {
    std::filesystem::copy_file(src / "data" / f, s.dir / f);
  }
  {
    std::ofstream keys(s.dir / "keys.txt");
    keys << " {ENTER}{F9}";
  }
  const std::string run = "cd " + s.dir.string() + " && " + QUORIX_BINARY_DIR +
                          "/quorix87 --backend=headless --keys keys.txt --clock '06-21-2027 12:00:00' > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(run.c_str()) != 0) state.SkipWithError("quorix87 failed");
  }
}
BENCHMARK(BM_StartUpWithCachedHalves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorix
