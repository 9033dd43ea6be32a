// The lookups an operator waits for, over the shipped atlas: the first page
// of a prefix search (a prefix, a full call sign that finds its prefix by
// the longest beginning, a call with a portable mark, a text only a range
// holds), the batch tool's whole list, a country page, and the start-up
// read of both files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "atlas/atlas_file.hpp"
#include "atlas/lookup_pages.hpp"

namespace {

std::string shipped(const char* name) {
  std::ifstream in(std::string(QUORIX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const quorix::DxAtlas& atlas() {
  static const quorix::DxAtlas a = quorix::dxAtlasFromText(shipped("QUORIX.ATL"), shipped("PREFIX.ATL"));
  return a;
}

const char* const kTexts[] = {"W6", "EA8ABC", "G4ABC/P", "K", "C7"};

void BM_PrefixFirstPage(benchmark::State& state) {
  const char* typed = kTexts[state.range(0)];
  state.SetLabel(typed);
  for (auto _ : state) {
    quorix::PrefixSearch search(atlas(), typed, quorix::prefixPageSize(30));
    benchmark::DoNotOptimize(search.nextPage());
  }
}
BENCHMARK(BM_PrefixFirstPage)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_FindByPrefix(benchmark::State& state) {
  const char* typed = kTexts[state.range(0)];
  state.SetLabel(typed);
  for (auto _ : state) benchmark::DoNotOptimize(quorix::findByPrefix(atlas(), typed));
}
BENCHMARK(BM_FindByPrefix)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_CountryFirstPage(benchmark::State& state) {
  for (auto _ : state) {
    quorix::CountrySearch search(atlas(), "japan", quorix::countryPageSize(30));
    benchmark::DoNotOptimize(search.nextPage());
  }
}
BENCHMARK(BM_CountryFirstPage)->Unit(benchmark::kMicrosecond);

void BM_ReadShippedAtlas(benchmark::State& state) {
  const std::string entries = shipped("QUORIX.ATL");
  const std::string ranges = shipped("PREFIX.ATL");
  for (auto _ : state) benchmark::DoNotOptimize(quorix::dxAtlasFromText(entries, ranges));
  state.SetLabel(std::to_string(atlas().atlasCount()) + " records");
}
BENCHMARK(BM_ReadShippedAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
