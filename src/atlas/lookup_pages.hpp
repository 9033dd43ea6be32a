#pragma once
// The scans behind the two lookups, one page at a time, without a screen.
// A prefix search first takes the text for a whole call: the exact-call
// records it is (the call as typed, else with or without portable marks,
// else a pattern of a suffix-length rule) are all it lists.  Otherwise it
// lists the atlas entries whose prefix begins with the typed text.  When
// none does, the text is taken for a full call sign: the
// entries whose prefix is the longest beginning of it ("EA8ABC" finds EA8).
// Only when no prefix begins it either, and on a page after atlas matches
// whose scan finds no more, does the search go on to the ranges.  A country
// search lists atlas entries by name.  Each search keeps its scan positions
// between pages, so "more" goes on where the last page stopped.
//
// A place is listed once: a candidate with the same name and position as
// one listed before in the same search (on this page or an earlier one) is
// left out, so the first matching prefix stands for it.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "atlas/dx_atlas.hpp"
#include "core/records.hpp"

namespace quorix {

// Candidates per page for a screen mode's text rows (21 and 22 with 30
// rows, 16 and 17 with 25): what fits in the side panel under the
// prompt, with the selection lines below.
inline int prefixPageSize(int textRows) { return textRows - 9; }
inline int countryPageSize(int textRows) { return textRows - 8; }

struct CandidatePage {
  std::vector<Candidate> candidates;  // slot 1 first; longitudes west-positive
  bool fromRanges = false;            // the atlas scan found nothing, the range scan ran
  // Every atlas entry has been examined (and, for a full call sign, every
  // entry it found has been listed): nothing but ranges could follow.
  bool atlasExhausted = false;
};

// What both searches keep between pages: the text, the page size and how
// far the atlas scan has got.
class AtlasPageSearch {
 public:
  const std::string& typedText() const { return typed_; }

 protected:
  // `typed` as the operator typed it; it is upper-cased here.
  AtlasPageSearch(const DxAtlas& atlas, std::string_view typed, int pageSize);
  bool pageFull(const CandidatePage& page) const { return static_cast<int>(page.candidates.size()) >= pageSize_; }
  // Goes on through the atlas entries until the page is full or none are
  // left, with the text the entries are compared with.
  template <class Matches>
  void scanAtlas(CandidatePage& page, std::string_view text, Matches matches);
  void markExhaustion(CandidatePage& page) const { page.atlasExhausted = atlasPos_ >= atlas_.atlasCount(); }
  // Puts the candidate on the page unless its place has been listed.
  void list(CandidatePage& page, Candidate candidate);

  const DxAtlas& atlas_;
  std::string typed_;
  int pageSize_;
  int atlasPos_ = 0;  // entries examined

 private:
  std::unordered_set<std::string> listedPlaces_;
};

class PrefixSearch : public AtlasPageSearch {
 public:
  PrefixSearch(const DxAtlas& atlas, std::string_view typed, int pageSize);
  CandidatePage nextPage();

 private:
  enum class Phase { exactCall, atlas, callSign, ranges };
  void startCallSignPhase();
  // The exact-call records the whole typed text is; none leaves the search
  // to the prefixes.
  std::vector<Candidate> exactCallCandidates() const;

  std::string placeText_;  // the typed text as callSignPlaceText reads it
  Phase phase_ = Phase::exactCall;
  bool atlasFoundAny_ = false;
  std::vector<const AtlasEntry*> callSignEntries_;  // the longest prefixes beginning the text
  std::size_t callSignPos_ = 0;                     // of those, examined
  int rangePos_ = 0;                                // ranges examined
};

class CountrySearch : public AtlasPageSearch {
 public:
  CountrySearch(const DxAtlas& atlas, std::string_view typed, int pageSize);
  CandidatePage nextPage();
};

// Every candidate a text finds, for the batch tool: the candidates the
// searches above list, all on one page (each place once).  Longitudes are
// west-positive as listed; chosenLocation gives the program's position.
std::vector<Candidate> findByPrefix(const DxAtlas& atlas, std::string_view typed);
std::vector<Candidate> findByCountry(const DxAtlas& atlas, std::string_view typed);
Location chosenLocation(const Candidate& listed);

}  // namespace quorix
