#include "atlas/lookup_pages.hpp"

#include "atlas/atlas_matching.hpp"
#include "atlas/upcase_ascii.hpp"

namespace quorix {

PrefixSearch::PrefixSearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : atlas_(atlas), typed_(upcasedAscii(typed)), pageSize_(pageSize) {}

CandidatePage PrefixSearch::nextPage() {
  CandidatePage page;
  auto full = [&] { return static_cast<int>(page.candidates.size()) >= pageSize_; };
  while (atlasPos_ < atlas_.atlasCount() && !full()) {
    const AtlasEntry& entry = atlas_.entry(++atlasPos_);
    if (prefixMatches(entry, typed_)) page.candidates.push_back(candidateFrom(entry));
  }
  if (page.candidates.empty()) {
    page.fromRanges = true;
    while (rangePos_ < atlas_.rangeCount() && !full()) {
      const PrefixRange& range = atlas_.range(++rangePos_);
      if (rangeContains(range, typed_)) page.candidates.push_back(candidateFrom(range));
    }
  }
  page.atlasExhausted = atlasPos_ >= atlas_.atlasCount();
  return page;
}

CountrySearch::CountrySearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : atlas_(atlas), typed_(upcasedAscii(typed)), pageSize_(pageSize) {}

CandidatePage CountrySearch::nextPage() {
  CandidatePage page;
  while (atlasPos_ < atlas_.atlasCount() && static_cast<int>(page.candidates.size()) < pageSize_) {
    const AtlasEntry& entry = atlas_.entry(++atlasPos_);
    if (countryMatches(entry, typed_)) page.candidates.push_back(candidateFrom(entry));
  }
  page.atlasExhausted = atlasPos_ >= atlas_.atlasCount();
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
