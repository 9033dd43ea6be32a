// Area predictions.  The grid benchmarks report per_point: the time of one
// ten-band point (wall time divided by the points done, so on N threads it
// is the pool's rate, not one worker's).  Parallel efficiency at N threads
// is per_point(1 thread) / (N * per_point(N threads)).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "area/area_bands.hpp"
#include "area/area_prediction.hpp"
#include "area/band_overlay.hpp"
#include "area/picture/area_picture.hpp"
#include "predict/area_csv.hpp"
#include "predict/sea_source.hpp"
#include "../tests/area/area_job.hpp"

namespace {

using namespace quorix;

const std::string kData = std::string(QUORIX_SOURCE_DIR) + "/data";

SeaMap& shippedSea() {
  static std::unique_ptr<SeaMap> sea = [] {
    std::string error;
    auto map = readSeaMapFile(kData + "/SEA-MAP.DAT", error);
    return map ? std::move(map) : std::make_unique<SeaMap>();
  }();
  return *sea;
}

// The shipped defaults' ten bands, over the tests' small-job settings
// (home 40 N 105.3 W, 21 March 18 UTC, SSN 100, 100 W) and the shipped sea.
AreaJob tenBandJob(int step) {
  return test::smallAreaJob(shippedSea(), {1.8f, 3.5f, 5.3f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f}, step);
}

void perPoint(benchmark::State& state, double points) {
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["threads"] = areaThreadCount(static_cast<int>(state.range(0)));
}

// The 2-degree world (16,200 points) x 10 bands x 1 hour, each band's
// signal the better of n and n + 1 hops (the default); Arg = threads
// (0: every core).
void BM_AreaWorld2Deg(benchmark::State& state) {
  const AreaJob job = tenBandJob(2);
  for (auto _ : state) {
    AreaResult r = predictArea(job, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(r.points.data());
  }
  perPoint(state, job.grid.points());
}
BENCHMARK(BM_AreaWorld2Deg)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same on the path's n hops alone (--hops as-path): what the second
// hop count costs.
void BM_AreaWorld2DegPathHops(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  job.hopRule = HopRule::asPath;
  for (auto _ : state) {
    AreaResult r = predictArea(job, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(r.points.data());
  }
  perPoint(state, job.grid.points());
}
BENCHMARK(BM_AreaWorld2DegPathHops)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The 1-degree world (64,800 points) x 10 bands x 24 hours on every core.
void BM_AreaWorld1Deg24Hours(benchmark::State& state) {
  AreaJob job = tenBandJob(1);
  for (auto _ : state) {
    for (int hour = 0; hour < 24; ++hour) {
      job.utcHours = static_cast<float>(hour);
      AreaResult r = predictArea(job, static_cast<int>(state.range(0)));
      benchmark::DoNotOptimize(r.points.data());
    }
  }
  perPoint(state, 24.0 * job.grid.points());
}
BENCHMARK(BM_AreaWorld1Deg24Hours)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same, each point's 24 hours on its own engine (six hours at a time,
// as the tool runs a day), which keeps the hour-independent work.
void BM_AreaWorld1Deg24HoursByPoint(benchmark::State& state) {
  AreaJob job = tenBandJob(1);
  for (auto _ : state) {
    for (int first = 0; first < 24; first += 6) {
      std::vector<float> hours;
      for (int h = first; h < first + 6; ++h) hours.push_back(static_cast<float>(h));
      std::vector<AreaResult> r = predictAreaHours(job, hours, static_cast<int>(state.range(0)));
      benchmark::DoNotOptimize(r.data());
    }
  }
  perPoint(state, 24.0 * job.grid.points());
}
BENCHMARK(BM_AreaWorld1Deg24HoursByPoint)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The 2-degree world at 24 hours by point on one core, per point-hour.
void BM_AreaWorld2Deg24HoursByPoint(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  std::vector<float> hours;
  hours.reserve(24);
  for (int h = 0; h < 24; ++h) hours.push_back(static_cast<float>(h));
  for (auto _ : state) {
    std::vector<AreaResult> r = predictAreaHours(job, hours, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(r.data());
  }
  perPoint(state, 24.0 * job.grid.points());
}
BENCHMARK(BM_AreaWorld2Deg24HoursByPoint)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The program's band map over the VGA map (401 x 381 pixels, one point per
// 4 x 4), one band; Arg = threads (0: every core).
void BM_BandMapOverlayVga(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  job.bands = {job.bands[5]};
  constexpr int kCols = 101, kRows = 96;
  job.grid = bandOverlayGrid(job.home.lon, kCols, kRows);
  for (auto _ : state) {
    BandOverlay overlay = predictBandOverlay(job, kCols, kRows, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(overlay.classes.data());
  }
}
BENCHMARK(BM_BandMapOverlayVga)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The picture alone: a 2-degree 14 MHz map drawn and encoded.
void BM_AreaPicture(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  job.bands.resize(1);
  job.bands[0] = tenBandJob(2).bands[5];
  const AreaResult result = predictArea(job, 0);
  const std::vector<WorldRecord> world = [] {
    std::string bytes;
    if (std::FILE* f = std::fopen((kData + "/WORLD.ALL").c_str(), "rb")) {
      char buf[65536];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
      std::fclose(f);
    }
    return decodeWorldRecords(bytes);
  }();
  const auto projection = state.range(0) == 0 ? Projection::plate : Projection::azimuthal;
  std::string error;
  for (auto _ : state) {
    std::string png = renderAreaPicture({job, result, AreaQuantity::signal, 0, projection, world, 0, {}},
                                        PictureFormat::png, error);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_AreaPicture)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// quorix87-predict --area --step 1 --utc 18 --date 03-21 --threads N (the
// shipped defaults' ten bands, 64,800 points, the CSV to /dev/null), start
// to end of the process; Arg = threads.  Parallel efficiency of the whole
// process at N threads is the time at 1 over N times the time at N.
void BM_AreaToolCsvStep1(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quorix-bench-area-csv-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT"}) fs::copy_file(fs::path(kData) / name, dir / name);
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(QUORIX_BINARY_DIR) +
                          "/quorix87-predict' --area --step 1 --utc 18 --date 03-21 --threads " +
                          std::to_string(state.range(0)) + " > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("quorix87-predict failed");
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.counters["threads"] = static_cast<double>(state.range(0));
  fs::remove_all(dir);
}
BENCHMARK(BM_AreaToolCsvStep1)->Arg(1)->Arg(8)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The area job as --area --csv runs it: the 2-degree world on ten bands at
// one hour, then its CSV; Arg 1 judges it for FT8 (the SNR and "open for the
// mode" of every point and band), Arg 0 as without --mode.
void BM_AreaJobCsv(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  if (state.range(0) != 0) {
    SignalRule ft8;
    ft8.mode = *findMode("ft8");
    job.signals = areaSignals(ft8, job.bands);
  }
  for (auto _ : state) {
    const AreaResult r = predictArea(job, 0);
    std::ostringstream csv;
    csv << areaCsvHeader(job.bands, job.signals.has_value());
    writeAreaCsvRows(csv, job, r, 0);
    benchmark::DoNotOptimize(csv.tellp());
  }
  state.counters["mode"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AreaJobCsv)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The CSV of that job alone on one thread, without and with FT8.
void BM_AreaCsv(benchmark::State& state) {
  AreaJob job = tenBandJob(2);
  const AreaResult r = predictArea(job, 0);
  if (state.range(0) != 0) {
    SignalRule ft8;
    ft8.mode = *findMode("ft8");
    job.signals = areaSignals(ft8, job.bands);
  }
  for (auto _ : state) {
    std::string csv = areaCsvHeader(job.bands, job.signals.has_value());
    appendAreaCsvRows(csv, job, r);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["mode"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AreaCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// quorix87-predict --area --step 2 --band 14 --png map.png, start to end of
// the process, in a folder holding the shipped data.
void BM_AreaToolPng(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quorix-bench-area-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT", "WORLD.ALL"}) fs::copy_file(fs::path(kData) / name, dir / name);
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(QUORIX_BINARY_DIR) +
                          "/quorix87-predict' --area --step 2 --band 14 --png map.png";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("quorix87-predict failed");
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_AreaToolPng)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
