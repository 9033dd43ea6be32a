// The text core on the work it does most: one printed signal-table line per
// band and hour, and the start-up read of an atlas file of 500 records.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text_format.hpp"
#include "core/text_item_reader.hpp"

namespace {

// Times three pieces of the text core in process: formatUsing filling one signal-table line,
// numberItem turning a float into text, and TextItemReader walking a whole atlas. The atlas text
// is generated in memory before its timed loop starts, so neither file access nor the building of
// the text counts. Results go through DoNotOptimize, which keeps the compiler from dropping calls
// whose output is otherwise unused.
void BM_SignalTableLine(benchmark::State& state) {
  const float freq = 14.1f, prcv = -97.25f, lref = 3.05f, labs = 12.35f, ltx = -1.5f, lrx = 0.45f;
  for (auto _ : state) {
    std::string line =
        quorix::formatUsing("##.# #### ###.# ###.# ###.# ###.#  ", {freq, prcv, lref, labs, ltx, lrx});
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_SignalTableLine);

void BM_NumberItem(benchmark::State& state) {
  float value = 51.4779f;
  for (auto _ : state) {
    std::string item = quorix::numberItem(value);
    benchmark::DoNotOptimize(item);
    // Handing over the modifiable variable makes the compiler assume it may have changed, so the
    // conversion cannot be worked out once and reused.
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_NumberItem);

std::string atlasText(int records) {
  std::string text;
  for (int i = 0; i < records; ++i) {
    text.append("P").append(std::to_string(i)).append(",");
    // Both coordinates move with the record number: record 100 gets about -28.5 and 77.25. Over
    // 500 records they stay within valid degrees.
    text.append(quorix::plainNumber(-45.5f + static_cast<float>(i) * 0.17f)).append(",");
    text.append(quorix::plainNumber(120.25f - static_cast<float>(i) * 0.43f)).append(",");
    // The quotes hold a comma that belongs to the name, so a record is four items, not five.
    text.append("\"Country ").append(std::to_string(i)).append(", Region\"\r\n");
  }
  return text;
}

void BM_ReadAtlas500(benchmark::State& state) {
  const std::string text = atlasText(500);
  for (auto _ : state) {
    quorix::TextItemReader reader(text);
    int count = 0;
    float sum = 0;
    while (!reader.atEnd()) {
      // These four reads must keep the order atlasText writes: text, number, number, text.
      std::string prefix = reader.readText();
      sum += reader.readNumber();
      sum += reader.readNumber();
      std::string name = reader.readText();
      benchmark::DoNotOptimize(prefix);
      benchmark::DoNotOptimize(name);
      ++count;
    }
    benchmark::DoNotOptimize(count);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAtlas500);

}  // namespace
