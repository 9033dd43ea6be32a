// PREFIX.ATL: any file gives call-sign blocks, and a prefix lookup that
// falls through to them runs over it.
#include "atlas/atlas_file.hpp"
#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes in(data, size);
  const std::string typed = in.textUntil('\n');
  const AtlasFileRecords file = parseAtlasRecords(in.rest(), kAtlasCapacity);
  DxAtlas atlas;
  atlas.ranges = rangesFrom(file);
  for (const PrefixRange& r : atlas.ranges) (void)rangeContains(r, typed);
  for (const Candidate& c : findByPrefix(atlas, typed)) (void)candidateLine(1, c);
  return 0;
}
