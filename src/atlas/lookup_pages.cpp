#include "atlas/lookup_pages.hpp"

#include "atlas/atlas_matching.hpp"
#include "atlas/upcase_ascii.hpp"

namespace quorix {

AtlasPageSearch::AtlasPageSearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : atlas_(atlas), typed_(upcasedAscii(typed)), pageSize_(pageSize) {}

template <class Matches>
void AtlasPageSearch::scanAtlas(CandidatePage& page, Matches matches) {
  while (atlasPos_ < atlas_.atlasCount() && !pageFull(page)) {
    const AtlasEntry& entry = atlas_.entry(++atlasPos_);
    if (matches(entry, typed_)) page.candidates.push_back(candidateFrom(entry));
  }
}

PrefixSearch::PrefixSearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : AtlasPageSearch(atlas, typed, pageSize) {}

CandidatePage PrefixSearch::nextPage() {
  CandidatePage page;
  scanAtlas(page, prefixMatches);
  if (page.candidates.empty()) {
    page.fromRanges = true;
    while (rangePos_ < atlas_.rangeCount() && !pageFull(page)) {
      const PrefixRange& range = atlas_.range(++rangePos_);
      if (rangeContains(range, typed_)) page.candidates.push_back(candidateFrom(range));
    }
  }
  markExhaustion(page);
  return page;
}

CountrySearch::CountrySearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : AtlasPageSearch(atlas, typed, pageSize) {}

CandidatePage CountrySearch::nextPage() {
  CandidatePage page;
  scanAtlas(page, countryMatches);
  markExhaustion(page);
  return page;
}

std::vector<Candidate> findByPrefix(const DxAtlas& atlas, std::string_view typed) {
  const std::string text = upcasedAscii(typed);
  std::vector<Candidate> found;
  for (const AtlasEntry& entry : atlas.entries) {
    if (prefixMatches(entry, text)) found.push_back(candidateFrom(entry));
  }
  if (!found.empty()) return found;
  for (const PrefixRange& range : atlas.ranges) {
    if (rangeContains(range, text)) found.push_back(candidateFrom(range));
  }
  return found;
}

std::vector<Candidate> findByCountry(const DxAtlas& atlas, std::string_view typed) {
  const std::string text = upcasedAscii(typed);
  std::vector<Candidate> found;
  for (const AtlasEntry& entry : atlas.entries) {
    if (countryMatches(entry, text)) found.push_back(candidateFrom(entry));
  }
  return found;
}

Location chosenLocation(const Candidate& listed) { return {listed.lat, -listed.lon}; }

}  // namespace quorix
