#pragma once
// The scans behind the two lookups, one page at a time, without a screen.
// A prefix search lists atlas entries; a page whose atlas scan finds
// nothing goes on to the ranges.  A country search lists atlas entries by
// name.  Each search keeps its scan positions between pages, so "more"
// goes on where the last page stopped.
#include <string>
#include <string_view>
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
  bool atlasExhausted = false;        // every atlas entry has been examined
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
  // Goes on through the atlas entries until the page is full or none are left.
  template <class Matches>
  void scanAtlas(CandidatePage& page, Matches matches);
  void markExhaustion(CandidatePage& page) const { page.atlasExhausted = atlasPos_ >= atlas_.atlasCount(); }

  const DxAtlas& atlas_;
  std::string typed_;
  int pageSize_;
  int atlasPos_ = 0;  // entries examined
};

class PrefixSearch : public AtlasPageSearch {
 public:
  PrefixSearch(const DxAtlas& atlas, std::string_view typed, int pageSize);
  CandidatePage nextPage();

 private:
  int rangePos_ = 0;  // ranges examined
};

class CountrySearch : public AtlasPageSearch {
 public:
  CountrySearch(const DxAtlas& atlas, std::string_view typed, int pageSize);
  CandidatePage nextPage();
};

// Every candidate a text finds, for the batch tool: the atlas entries
// whose prefix begins with it, or when there are none the ranges holding
// it; by country, the entries whose name holds it.  Longitudes are
// west-positive as listed; chosenLocation gives the program's position.
std::vector<Candidate> findByPrefix(const DxAtlas& atlas, std::string_view typed);
std::vector<Candidate> findByCountry(const DxAtlas& atlas, std::string_view typed);
Location chosenLocation(const Candidate& listed);

}  // namespace quorix
