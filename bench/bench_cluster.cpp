// Spots judged per second: a recorded session of 10,000 spots through the
// batch tool's --spots mode (each line read, its call placed by the atlas,
// the path predicted on its frequency at its time, its JSON line written),
// with every call new and with calls repeating as a busy band's do; and the
// judgement of one spot alone.  The shipped data folder's files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "atlas/atlas_file.hpp"
#include "cluster/cluster_lines.hpp"
#include "cluster/spot_judge.hpp"
#include "cluster/spot_place.hpp"
#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "predict/spots_mode.hpp"

namespace {

constexpr int kSpots = 10000;

std::string shipped(const char* name) {
  std::ifstream in(std::string(QUORIX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Spots on the HF bands to calls of many prefixes; `distinctCalls` of them.
std::string session(int distinctCalls) {
  static const std::array<const char*, 24> prefixes = {"JA1", "G",   "DL",  "VK2", "ZS6", "PY1", "LU", "EA8",
                                                       "UA9", "VE3", "K6",  "W1",  "F",   "I",   "SM", "OH",
                                                       "ZL1", "KH6", "VU2", "9M2", "HS",  "CE",  "XE", "EA"};
  static const std::array<double, 8> freqs = {7010.0, 10110.0, 14025.0, 14074.0, 14250.0, 18100.0, 21074.0, 28074.0};
  std::mt19937 random(1991);
  std::string text;
  char line[128];
  for (int i = 0; i < kSpots; ++i) {
    const int call = static_cast<int>(random() % static_cast<unsigned>(distinctCalls));
    const auto prefix = prefixes[static_cast<std::size_t>(call) % prefixes.size()];
    std::snprintf(line, sizeof line, "DX de W3LPL-#:  %8.1f  %s%c%c%c       %-30s %02d%02dZ\n",
                  freqs[static_cast<std::size_t>(i) % freqs.size()], prefix, 'A' + call % 26, 'A' + (call / 26) % 26,
                  'A' + (call / 676) % 26, i % 3 == 0 ? "CW 22 dB 26 WPM CQ" : "", (i / 60) % 24, i % 60);
    text += line;
  }
  return text;
}

void BM_SpotsThroughTheBatchTool(benchmark::State& state) {
  const std::string spots = session(static_cast<int>(state.range(0)));
  const std::string data = std::string(QUORIX_SOURCE_DIR) + "/data";
  if (::chdir(data.c_str()) != 0) state.SkipWithError("no data folder");
  const std::vector<std::string> args = {"--spots", "-", "--date", "03-21"};
  for (auto _ : state) {
    std::istringstream in(spots);
    std::ostringstream out, err;
    benchmark::DoNotOptimize(quorix::runSpotsTool(args, in, out, err));
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * kSpots);
  state.SetLabel(state.range(0) == kSpots ? "every call new" : "calls repeating");
}
BENCHMARK(BM_SpotsThroughTheBatchTool)->Arg(kSpots)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_JudgeOneSpot(benchmark::State& state) {
  static const quorix::DxAtlas atlas = quorix::dxAtlasFromText(shipped("QUORIX.ATL"), shipped("PREFIX.ATL"));
  quorix::ProgramSettings settings;
  settings.home = {40.0f, -105.3f};
  settings.sunspotNumber = 100.0f;
  settings.transmitterPower = 100.0f;
  settings.minElevation = 3.0f;
  settings.methodCode = 1;
  settings.bandCount = 1;
  settings.band(1).frequency = 14.0f;
  settings.band(1).wavelength = 300.0f / 14.0f;
  settings.band(1).homeHeight = settings.band(1).dxHeight = 10.0f;
  settings.band(1).homePol = settings.band(1).dxPol = "Hor";
  quorix::ConstantSeaLand sea{true};
  quorix::Engine engine;
  const auto place = quorix::placeOfCall(atlas, "JA1ABC");
  quorix::ClusterSpot spot = *quorix::parseSpotLine("DX de W3LPL:     14025.0  JA1ABC       cw   1200Z");
  const auto received = std::chrono::sys_days{std::chrono::year{2027} / 3 / 21} + std::chrono::hours{12};
  int minute = 0;
  for (auto _ : state) {
    spot.minuteOfDay = minute;
    minute = (minute + 7) % 1440;  // a new hour most times: no work kept from the last spot's
    benchmark::DoNotOptimize(
        quorix::judgeSpot(engine, quorix::SpotJudgeSettings{settings, {}, sea}, spot, place, received));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JudgeOneSpot)->Unit(benchmark::kMicrosecond);

}  // namespace
