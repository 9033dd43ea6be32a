#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/engine_test_support.hpp"
#include "predict/json_mode.hpp"
#include "predict/sea_source.hpp"
#include "prediction/time_rules.hpp"

extern char** environ;

namespace {

using namespace quorix;

constexpr std::array<float, 10> kTenBands = {1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f};

// The worked-example path and band set the engine tests check against.
std::array<BandEntry, kBandRows> tenBands() { return test::bandTable(kTenBands); }

EngineSettings settings(const std::array<BandEntry, kBandRows>& rows, SeaLandQuery& sea) {
  return test::settingsFor(rows, static_cast<int>(kTenBands.size()), &sea);
}

// The worked example's circuit and the same with the DX half a degree
// away: taken by turns, no call finds the hour-independent work of the one
// before.
std::array<PathRequest, 2> twoCircuits(int methodCode) {
  std::array<PathRequest, 2> rq = {test::workedExampleRequest(methodCode), test::workedExampleRequest(methodCode)};
  rq[1].dx.lon = 0.5f;
  return rq;
}

// One prediction from scratch, alternating between the two circuits.
void predictOnce(benchmark::State& state, int methodCode) {
  const auto rows = tenBands();
  ConstantSeaLand sea(true);
  const EngineSettings st = settings(rows, sea);
  const std::array<PathRequest, 2> rq = twoCircuits(methodCode);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  std::size_t i = 0;
  for (auto _ : state) {
    PredictResult r = engine.predictPath(rq[i++ & 1], st, signals);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(signals);
  }
}

void BM_PredictPathMiniMuf(benchmark::State& state) { predictOnce(state, 2); }
void BM_PredictPathMaxiMuf(benchmark::State& state) { predictOnce(state, 1); }
BENCHMARK(BM_PredictPathMiniMuf);
BENCHMARK(BM_PredictPathMaxiMuf);

// The printed 24-hour report's 25 calls for one circuit, the two circuits
// taking turns by day: the hour-independent work is done once a day.
void BM_TwentyFiveHourLoop(benchmark::State& state) {
  const auto rows = tenBands();
  ConstantSeaLand sea(true);
  const EngineSettings st = settings(rows, sea);
  const int method = static_cast<int>(state.range(0));
  std::array<PathRequest, 2> rq = twoCircuits(method);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  std::size_t day = 0;
  for (auto _ : state) {
    PathRequest& r = rq[day++ & 1];
    for (int hour = 0; hour <= 24; ++hour) {
      r.localTime = static_cast<float>(hour) + r.home.lon / 15.0f;
      PredictResult p = engine.predictPath(r, st, signals);
      benchmark::DoNotOptimize(p);
    }
  }
  state.counters["us_per_hour"] = benchmark::Counter(static_cast<double>(state.iterations()) * 25.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
// The lines answered in turn, one a benchmark iteration, on one answerer
// (its own engine); the last answer, for a check of its fields.
std::string answerInTurn(benchmark::State& state, std::span<const std::string> lines) {
  JsonRequestAnswerer answerer;
  std::size_t i = 0;
  std::string out, fatal;
  for (auto _ : state) {
    out.clear();
    answerer.answer(lines[i++ % lines.size()], 1, out, fatal);
    benchmark::DoNotOptimize(out);
  }
  return out;
}

void BM_JsonRequestLine(benchmark::State& state) {
  std::array<std::string, 24> lines;
  for (int i = 0; i < 24; ++i) lines[static_cast<std::size_t>(i)] = requestLine(i);
  answerInTurn(state, lines);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonRequestLine);

// Each iteration's time is the built batch tool's whole process in the
// JSON mode on the lines of input, output thrown away; options: more of
// the tool's options ({"--mode", "ft8"}).  The tool is started directly (no
// shell, whose own start-up would be a serial part of every figure).
void timeBatchTool(benchmark::State& state, const std::filesystem::path& input, int threads,
                   const std::vector<std::string>& options = {}) {
  const std::string tool = std::string(QUORIX_BINARY_DIR) + "/quorix87-predict";
  std::vector<std::string> args = {tool, "--json", "--threads", std::to_string(threads)};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, tool.c_str(), &io, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      state.SkipWithError("quorix87-predict failed");
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  posix_spawn_file_actions_destroy(&io);
}

// The built batch tool on 100,000 requests, start to end of the process, on
// one thread and on every core.
void BM_BatchTool100k(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-predict";
  fs::create_directories(dir);
  const fs::path input = dir / "requests.ndjson";
  {
    std::ofstream out(input, std::ios::binary);
    for (int i = 0; i < 100000; ++i) out << requestLine(i) << '\n';
  }
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : jsonWorkerCount(0);
  timeBatchTool(state, input, threads);
  state.counters["threads"] = threads;
  state.SetItemsProcessed(state.iterations() * 100000);
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchTool100k)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A day request of a random circuit with ten bands: MaxiMUF, the report's
// 25 hours in one line.
std::string dayRequestLine(std::mt19937& rng) {
  std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180), u(0, 1);
  std::string bands;
  for (std::size_t b = 0; b < kTenBands.size(); ++b) {
    if (b > 0) bands += ", ";
    bands += "{\"freq\": " + std::to_string(kTenBands[b]) +
             ", \"home_height\": 10, \"home_pol\": \"Hor\", \"home_gain\": 0, \"dx_height\": 10, "
             "\"dx_pol\": \"Hor\", \"dx_gain\": 0}";
  }
  return "{\"method\": 1, \"home\": {\"lat\": " + std::to_string(lat(rng)) + ", \"lon\": " + std::to_string(lon(rng)) +
         "}, \"dx\": {\"lat\": " + std::to_string(lat(rng)) + ", \"lon\": " + std::to_string(lon(rng)) +
         "}, \"long_path\": false, \"month\": " + std::to_string(1 + static_cast<int>(12 * u(rng)) % 12) +
         ", \"day\": 15, \"utc_hours\": \"day\", \"ssn\": " + std::to_string(static_cast<int>(200 * u(rng))) +
         ", \"min_elevation\": 3, \"power\": 100, \"sea\": \"sea\", \"bands\": [" + bands + "]}";
}

// The day form in process: one day request (25 hours x 10 bands) parsed,
// predicted and written; Arg 1 with "mode": "ft8" (each hour's lists of
// the bands' S-meter readings, SNRs and open for the mode besides), Arg 0
// without.
void BM_JsonDayRequestLine(benchmark::State& state) {
  std::mt19937 rng(16);
  std::array<std::string, 16> lines;
  for (std::string& line : lines) {
    line = dayRequestLine(rng);
    if (state.range(0) != 0) line.insert(line.size() - 1, ", \"mode\": \"ft8\"");
  }
  const std::string out = answerInTurn(state, lines);
  if (state.range(0) != 0 && out.find("\"snr\"") == std::string::npos) state.SkipWithError("no SNR in the result");
  state.counters["mode"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_JsonDayRequestLine)->Arg(0)->Arg(1);

// The engine's part of the day form: random circuits as the day request
// lines have them (MaxiMUF, ten bands), each predicted at the 25 UTC hours
// of a day as the batch tool predicts them, every hour from a new engine's
// storage; no parsing, no output.
void BM_EngineCircuitDay(benchmark::State& state) {
  const auto rows = tenBands();
  ConstantSeaLand sea(true);
  const EngineSettings st = settings(rows, sea);
  std::mt19937 rng(16);
  std::uniform_real_distribution<float> lat(-70, 70), lon(-180, 180), u(0, 1);
  std::vector<PathRequest> circuits(64);
  for (PathRequest& rq : circuits) {
    rq = test::workedExampleRequest(1);
    rq.home = {lat(rng), lon(rng)};
    rq.dx = {lat(rng), lon(rng)};
    rq.month = 1 + static_cast<int>(12 * u(rng)) % 12;
    rq.day = 15;
    rq.SSN = static_cast<float>(static_cast<int>(200 * u(rng)));
  }
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  std::size_t i = 0;
  for (auto _ : state) {
    PathRequest rq = circuits[i++ % circuits.size()];
    for (int hour = 0; hour <= 24; ++hour) {
      rq.localTime = localTimeAtUtcHour(rq.home.lon, static_cast<float>(hour));
      engine.resetStorage();
      PredictResult r = engine.predictPath(rq, st, signals);
      benchmark::DoNotOptimize(r);
      benchmark::DoNotOptimize(signals);
    }
  }
  state.counters["us_per_circuit_hour"] = benchmark::Counter(static_cast<double>(state.iterations()) * 25.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineCircuitDay);

// The built batch tool on 1,000 circuit-days (25 hours x 10 bands each),
// start to end of the process, input and output included, on Arg threads
// (1, 8, and every core): the time per circuit-hour is the figure to watch.
// options: more of the tool's options.
void batchToolCircuitDays(benchmark::State& state, const std::vector<std::string>& options) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-predict-days";
  fs::create_directories(dir);
  const fs::path input = dir / "days.ndjson";
  constexpr int kDays = 1000;
  {
    std::mt19937 rng(16);
    std::ofstream out(input, std::ios::binary);
    for (int i = 0; i < kDays; ++i) out << dayRequestLine(rng) << '\n';
  }
  const int threads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : jsonWorkerCount(0);
  timeBatchTool(state, input, threads, options);
  state.counters["threads"] = threads;
  state.counters["us_per_circuit_hour"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDays * 25.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(dir);
}
void BM_BatchToolCircuitDays(benchmark::State& state) { batchToolCircuitDays(state, {}); }
BENCHMARK(BM_BatchToolCircuitDays)
    ->Arg(1)
    ->Arg(8)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The same with --mode ft8: every band-hour also gets its S-meter reading,
// SNR and whether it is open for FT8 (the lists of a day line's hours).
void BM_BatchToolCircuitDaysFt8(benchmark::State& state) { batchToolCircuitDays(state, {"--mode", "ft8"}); }
BENCHMARK(BM_BatchToolCircuitDaysFt8)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One day request line (25 hours x 10 bands) parsed, predicted and written
// in process, on one answerer: the day form without the process around it.
void BM_JsonDayLine(benchmark::State& state) {
  std::mt19937 rng(16);
  std::vector<std::string> lines;
  lines.reserve(64);
  for (int i = 0; i < 64; ++i) lines.push_back(dayRequestLine(rng));
  answerInTurn(state, lines);
  state.counters["us_per_circuit_hour"] = benchmark::Counter(static_cast<double>(state.iterations()) * 25.0,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JsonDayLine);

}  // namespace
