#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/engine_test_support.hpp"
#include "predict/json_mode.hpp"
#include "predict/sea_source.hpp"

namespace {

using namespace quorix;

constexpr std::array<float, 10> kTenBands = {1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f};

// The worked-example path and band set the engine tests check against.
std::array<BandEntry, kBandRows> tenBands() { return test::bandTable(kTenBands); }

EngineSettings settings(const std::array<BandEntry, kBandRows>& rows, SeaLandQuery& sea) {
  return test::settingsFor(rows, static_cast<int>(kTenBands.size()), &sea);
}

void predictOnce(benchmark::State& state, int methodCode) {
  const auto rows = tenBands();
  ConstantSeaLand sea(true);
  const EngineSettings st = settings(rows, sea);
  const PathRequest rq = test::workedExampleRequest(methodCode);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  for (auto _ : state) {
    PredictResult r = engine.predictPath(rq, st, signals);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(signals);
  }
}

void BM_PredictPathMiniMuf(benchmark::State& state) { predictOnce(state, 2); }
void BM_PredictPathMaxiMuf(benchmark::State& state) { predictOnce(state, 1); }
BENCHMARK(BM_PredictPathMiniMuf);
BENCHMARK(BM_PredictPathMaxiMuf);

// The printed 24-hour report: one call per UTC hour 0 to 24.
void BM_TwentyFiveHourLoop(benchmark::State& state) {
  const auto rows = tenBands();
  ConstantSeaLand sea(true);
  const EngineSettings st = settings(rows, sea);
  PathRequest rq = test::workedExampleRequest(static_cast<int>(state.range(0)));
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  for (auto _ : state) {
    for (int hour = 0; hour <= 24; ++hour) {
      rq.localTime = static_cast<float>(hour) + rq.home.lon / 15.0f;
      PredictResult r = engine.predictPath(rq, st, signals);
      benchmark::DoNotOptimize(r);
    }
  }
}
BENCHMARK(BM_TwentyFiveHourLoop)->Arg(1)->Arg(2);

std::string requestLine(int i) {
  // Vary the hour so no two neighbouring lines are alike.
  return "{\"method\": 1, \"home\": {\"lat\": 40, \"lon\": -75}, \"dx\": {\"lat\": 51, \"lon\": 0}, "
         "\"long_path\": false, \"month\": 3, \"day\": 21, \"local_time\": " +
         std::to_string(i % 24) +
         ", \"ssn\": 100, \"min_elevation\": 3, \"power\": 100, \"sea\": \"sea\", \"bands\": ["
         "{\"freq\": 7, \"home_height\": 10, \"home_pol\": \"Hor\", \"home_gain\": 0, \"dx_height\": 10, "
         "\"dx_pol\": \"Hor\", \"dx_gain\": 0}, "
         "{\"freq\": 14, \"home_height\": 10, \"home_pol\": \"Hor\", \"home_gain\": 0, \"dx_height\": 10, "
         "\"dx_pol\": \"Hor\", \"dx_gain\": 0}, "
         "{\"freq\": 21, \"home_height\": 10, \"home_pol\": \"Vert\", \"home_gain\": 2, \"dx_height\": 10, "
         "\"dx_pol\": \"Vert\", \"dx_gain\": 2}]}";
}

// Parsing, predicting and writing one request line, in process.
void BM_JsonRequestLine(benchmark::State& state) {
  JsonRequestAnswerer answerer;
  std::array<std::string, 24> lines;
  for (int i = 0; i < 24; ++i) lines[static_cast<std::size_t>(i)] = requestLine(i);
  std::size_t i = 0;
  std::string out, fatal;
  for (auto _ : state) {
    out.clear();
    answerer.answer(lines[i++ % lines.size()], 1, out, fatal);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonRequestLine);

// The built batch tool on 100,000 requests, start to end of the process.
void BM_BatchTool100k(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-predict";
  fs::create_directories(dir);
  const fs::path input = dir / "requests.ndjson";
  {
    std::ofstream out(input, std::ios::binary);
    for (int i = 0; i < 100000; ++i) out << requestLine(i) << '\n';
  }
  const std::string cmd = "'" + std::string(QUORIX_BINARY_DIR) + "/quorix87-predict' --json < '" +
                          input.string() + "' > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("quorix87-predict failed");
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchTool100k)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
