// The batch tool's result numbers: singles as the shortest decimal that
// reads back as the same single, laid out as std::to_chars lays it out.
// Each iteration writes one value of a spread like a day's results (losses,
// powers): writeShortestFloat (Arg 0: {fmt}'s public "{}" from 1e-3 to
// 1e4, std::to_chars elsewhere), the FloatTextCache the JSON mode writes
// through (Arg 1), and {fmt}'s "{}" alone (Arg 2), which lays some values
// out otherwise.  The former writer, {fmt}'s internal digit search with a
// layout of our own, took 12 ns here (Arg 0) and 10.4 ns (Arg 1);
// std::to_chars alone takes about 25 ns.
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <random>
#include <vector>

#include "predict/shortest_float.hpp"

namespace {

using namespace quorix;

std::vector<float> resultValues() {
  std::mt19937 rng(28);
  std::uniform_real_distribution<float> u(-200.0f, 60.0f);
  std::vector<float> v(4096);
  for (float& x : v) x = u(rng);
  return v;
}

void BM_ShortestFloat(benchmark::State& state) {
  const std::vector<float> values = resultValues();
  FloatTextCache cache;
  std::array<char, kShortestFloatSpace> buf{};
  std::size_t i = 0;
  for (auto _ : state) {
    const float v = values[i++ % values.size()];
    char* end = nullptr;
    switch (state.range(0)) {
      case 0: end = writeShortestFloat(buf.data(), v); break;
      case 1: end = cache.write(buf.data(), v); break;
      default: end = fmt::format_to(buf.data(), FMT_COMPILE("{}"), v); break;
    }
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(buf.data());
  }
}
BENCHMARK(BM_ShortestFloat)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
