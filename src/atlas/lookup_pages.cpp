#include "atlas/lookup_pages.hpp"

#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "atlas/atlas_matching.hpp"
#include "atlas/upcase_ascii.hpp"

namespace quorix {

namespace {

// Name and the bits of both coordinates: equal keys are the same place.
std::string placeKey(const Candidate& c) {
  std::string key = c.name;
  for (float v : {c.lat + 0.0f, c.lon + 0.0f}) {  // + 0 makes -0 and 0 one place
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.push_back('\0');
    key.append(bytes, sizeof v);
  }
  return key;
}

}  // namespace

AtlasPageSearch::AtlasPageSearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : atlas_(atlas), typed_(upcasedAscii(typed)), pageSize_(pageSize) {}

void AtlasPageSearch::list(CandidatePage& page, Candidate candidate) {
  if (listedPlaces_.insert(placeKey(candidate)).second) page.candidates.push_back(std::move(candidate));
}

template <class Matches>
void AtlasPageSearch::scanAtlas(CandidatePage& page, std::string_view text, Matches matches) {
  while (atlasPos_ < atlas_.atlasCount() && !pageFull(page)) {
    const AtlasEntry& entry = atlas_.entry(++atlasPos_);
    if (matches(entry, text)) list(page, candidateFrom(entry));
  }
}

PrefixSearch::PrefixSearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : AtlasPageSearch(atlas, typed, pageSize), placeText_(callSignPlaceText(typed_)) {}

void PrefixSearch::startCallSignPhase() {
  if (atlas_.indexed()) {
    // The longest beginning of the text that is a prefix: its entries are
    // all those the scan below keeps.
    for (std::size_t n = placeText_.size(); n > 0 && callSignEntries_.empty(); --n) {
      const auto hit = atlas_.callIndex.prefixesByText.find(placeText_.substr(0, n));
      if (hit == atlas_.callIndex.prefixesByText.end()) continue;
      for (const std::size_t i : hit->second) callSignEntries_.push_back(&atlas_.entries[i]);
    }
    phase_ = callSignEntries_.empty() ? Phase::ranges : Phase::callSign;
    return;
  }
  std::size_t longest = 0;
  for (const AtlasEntry& entry : atlas_.entries) {
    if (!prefixBegins(entry, placeText_) || entry.prefix.size() < longest) continue;
    if (entry.prefix.size() > longest) {
      longest = entry.prefix.size();
      callSignEntries_.clear();
    }
    callSignEntries_.push_back(&entry);
  }
  phase_ = callSignEntries_.empty() ? Phase::ranges : Phase::callSign;
}

std::vector<Candidate> PrefixSearch::exactCallCandidates() const {
  const std::string settled = callWithoutPortableMarks(typed_);
  // The call as typed; else without its portable marks (a record's own marks
  // stay: R9J/1 is a station of area 1, not R9J); else a pattern.
  const auto whole = [](const AtlasEntry& e) { return e.prefix.find('?') == std::string::npos; };
  const auto asTyped = [&](const AtlasEntry& e) { return whole(e) && exactCallMatches(e, typed_); };
  const auto settledAlike = [&](const AtlasEntry& e) { return whole(e) && exactCallMatches(e, settled); };
  const auto pattern = [&](const AtlasEntry& e) { return exactCallMatches(e, settled); };
  std::vector<Candidate> found;
  const auto take = [&](const AtlasEntry& entry) {
    Candidate c = candidateFrom(entry);
    if (c.prefix.find('?') != std::string::npos) c.prefix = settled;  // listed under the call it matched
    found.push_back(std::move(c));
  };
  if (atlas_.indexed()) {
    // The same tiers through the index: a whole record matches only its own
    // call, and once the settled call has no whole record only the patterns
    // are left to match it.
    const AtlasCallIndex& index = atlas_.callIndex;
    for (const std::string* call : {&typed_, &settled}) {
      if (const auto hit = index.exactByCall.find(*call); hit != index.exactByCall.end()) {
        for (const std::size_t i : hit->second) take(atlas_.entries[i]);
        return found;
      }
    }
    for (const std::size_t i : index.exactPatterns)
      if (pattern(atlas_.entries[i])) take(atlas_.entries[i]);
    return found;
  }
  for (const auto& tier :
       std::initializer_list<std::function<bool(const AtlasEntry&)>>{asTyped, settledAlike, pattern}) {
    for (const AtlasEntry& entry : atlas_.entries) {
      if (!isExactCallRecord(entry) || !tier(entry)) continue;
      take(entry);
    }
    if (!found.empty()) break;
  }
  return found;
}

CandidatePage PrefixSearch::nextPage() {
  CandidatePage page;
  if (phase_ == Phase::exactCall) {
    std::vector<Candidate> exact = exactCallCandidates();
    if (!exact.empty()) {
      for (Candidate& c : exact)
        if (!pageFull(page)) list(page, std::move(c));
      page.atlasExhausted = true;
      phase_ = Phase::ranges;
      rangePos_ = atlas_.rangeCount();  // a whole call found goes no further
      return page;
    }
    phase_ = Phase::atlas;
  }
  if (phase_ == Phase::atlas) {
    // No prefix begins with the text (a whole call, mostly): the scan would
    // reach the end of the atlas finding none.
    if (atlas_.indexed() && !placeText_.empty() && atlas_.callIndex.prefixLeads.count(placeText_) == 0)
      atlasPos_ = atlas_.atlasCount();
    scanAtlas(page, placeText_, prefixMatches);
    if (!page.candidates.empty()) {
      atlasFoundAny_ = true;
      markExhaustion(page);
      return page;
    }
    // The scan has reached the end of the atlas without a match.
    if (atlasFoundAny_) {
      phase_ = Phase::ranges;
    } else {
      startCallSignPhase();
    }
  }
  if (phase_ == Phase::callSign) {
    while (callSignPos_ < callSignEntries_.size() && !pageFull(page))
      list(page, candidateFrom(*callSignEntries_[callSignPos_++]));
    page.atlasExhausted = callSignPos_ >= callSignEntries_.size();
    return page;
  }
  page.fromRanges = true;
  while (rangePos_ < atlas_.rangeCount() && !pageFull(page)) {
    const PrefixRange& range = atlas_.range(++rangePos_);
    if (rangeContains(range, placeText_)) list(page, candidateFrom(range));
  }
  markExhaustion(page);
  return page;
}

CountrySearch::CountrySearch(const DxAtlas& atlas, std::string_view typed, int pageSize)
    : AtlasPageSearch(atlas, typed, pageSize) {}

CandidatePage CountrySearch::nextPage() {
  CandidatePage page;
  scanAtlas(page, typed_, countryMatches);
  markExhaustion(page);
  return page;
}

std::vector<Candidate> findByPrefix(const DxAtlas& atlas, std::string_view typed) {
  return PrefixSearch(atlas, typed, INT_MAX).nextPage().candidates;
}

std::vector<Candidate> findByCountry(const DxAtlas& atlas, std::string_view typed) {
  return CountrySearch(atlas, typed, INT_MAX).nextPage().candidates;
}

Location chosenLocation(const Candidate& listed) { return {listed.lat, -listed.lon}; }

}  // namespace quorix
