// QUORIX.ATL: any file loads what it can, and both lookups run over it.
#include "atlas/atlas_file.hpp"
#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes in(data, size);
  const std::string typed = in.textUntil('\n');  // the first line is also what the operator types
  const AtlasFileRecords file = parseAtlasRecords(in.rest(), kAtlasCapacity);
  (void)atlasFileNotes("QUORIX.ATL", file);
  (void)holdsUsableRecord(file);
  DxAtlas atlas;
  atlas.entries = file.records;
  for (const Candidate& c : findByPrefix(atlas, typed)) (void)candidateLine(1, c);
  for (const Candidate& c : findByCountry(atlas, typed)) (void)chosenLocation(c);
  (void)callSignPlaceText(typed);
  return 0;
}
