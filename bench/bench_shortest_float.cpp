// The batch tool's result numbers: singles as the shortest decimal that
// reads back as the same single, laid out as std::to_chars lays it out.
// Each iteration writes one value, one after another into a long output as
// the JSON mode does, of a long run (a million values) spread like a day's
// results: losses and powers with 5 to 8 decimals, a few whole numbers.
// A short run repeated would let the branch predictor learn it and make
// every writer look quicker than it is among the engine's work.
// writeShortestFloat (Arg 0), std::to_chars (Arg 1) and {fmt}'s public
// "{}" (Arg 2), which finds the same digits but lays some values out
// otherwise (0.0001 for 1e-04).
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "predict/shortest_float.hpp"

namespace {

using namespace quorix;

std::vector<float> resultValues() {
  std::mt19937 rng(28);
  std::uniform_real_distribution<float> power(-200.0f, 60.0f), loss(0.0f, 12.0f), muf(2.0f, 40.0f);
  std::uniform_int_distribution<int> kind(0, 9), hour(0, 24);
  std::vector<float> v(std::size_t{1} << 20);
  for (float& x : v) {
    const int k = kind(rng);
    x = k < 4 ? power(rng) : k < 8 ? loss(rng) : k < 9 ? muf(rng) : static_cast<float>(hour(rng));
  }
  return v;
}

void BM_ShortestFloat(benchmark::State& state) {
  const std::vector<float> values = resultValues();
  std::string out(values.size() * (kMaxShortestFloat + 1), ' ');
  std::size_t i = 0;
  char* w = out.data();
  for (auto _ : state) {
    if (i == values.size()) {
      i = 0;
      w = out.data();
    }
    const float v = values[i++];
    *w++ = ',';
    switch (state.range(0)) {
      case 0: w = writeShortestFloat(w, v); break;
      case 1: w = std::to_chars(w, w + kMaxShortestFloat, v).ptr; break;
      default: w = fmt::format_to(w, FMT_COMPILE("{}"), v); break;
    }
    benchmark::DoNotOptimize(w);
  }
  benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_ShortestFloat)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
