// The scans behind the lookups, page by page: page sizes per text rows,
// "more" going on where the last page stopped, the range phase when a page
// of the atlas scan finds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas/lookup_pages.hpp"

namespace quorix {
namespace {

// `matching` entries W1.. with a non-matching entry after every fifth,
// then `tail` more non-matching entries; every entry a place of its own.
DxAtlas atlasWithWEntries(int matching, int tail) {
  DxAtlas atlas;
  for (int i = 1; i <= matching; ++i) {
    atlas.entries.push_back({"W" + std::to_string(i), float(i), float(100 + i), "Area " + std::to_string(i)});
    if (i % 5 == 0) atlas.entries.push_back({"K" + std::to_string(i), float(-i), 0, "Other"});
  }
  for (int i = 0; i < tail; ++i) atlas.entries.push_back({"JA" + std::to_string(i), 0, float(-i), "Japan"});
  atlas.ranges.push_back({"VA", "WZ", 37.6f, 91.9f, "North America"});
  atlas.ranges.push_back({"JA", "JS", 36.4f, -138.4f, "Japan"});
  return atlas;
}

std::vector<std::string> prefixes(const CandidatePage& page) {
  std::vector<std::string> out;
  for (const Candidate& c : page.candidates) out.push_back(c.prefix);
  return out;
}

// A whole call that the atlas lists exactly is that station and nothing
// else; a pattern is tried only when no call is listed; the portable mark
// of the typed call is let go, the record's own never.
TEST(PrefixSearch, AnExactCallComesAheadOfEveryPrefix) {
  DxAtlas atlas;
  atlas.entries = {
      {"3Y", -64.24f, 56.63f, "Antarctica"},
      {"KG4", 20.0f, 75.0f, "Guantanamo Bay"},
      {"R9", 55.88f, -84.08f, "Asiatic Russia"},
      {"=3Y0J", -54.42f, -3.38f, "Bouvet"},
      {"=R9JBF/1", 53.65f, -41.37f, "European Russia"},
      {"=KG4??", 20.0f, 75.0f, "Guantanamo Bay"},
      {"=KG4???", 34.5f, 83.0f, "Southeast, USA"},
      {"=KG4AC", 20.0f, 75.0f, "Guantanamo Bay"},
  };
  struct Case {
    const char* typed;
    std::vector<std::string> listed;
    const char* firstName;
  };
  const Case cases[] = {
      {"3y0j", {"3Y0J"}, "Bouvet"},
      {"3Y0J/P", {"3Y0J"}, "Bouvet"},
      {"3Y0K", {"3Y"}, "Antarctica"},
      {"3Y", {"3Y"}, "Antarctica"},
      {"R9JBF/1", {"R9JBF/1"}, "European Russia"},  // the call as the country file lists it
      {"R9JBF", {"R9"}, "Asiatic Russia"},          // the record's own mark stays
      {"KG4AC", {"KG4AC"}, "Guantanamo Bay"},
      {"KG4AB", {"KG4AB"}, "Guantanamo Bay"},
      {"KG4ABC/P", {"KG4ABC"}, "Southeast, USA"},
      {"KG4", {"KG4"}, "Guantanamo Bay"},
  };
  for (const Case& c : cases) {
    PrefixSearch search(atlas, c.typed, prefixPageSize(30));
    const CandidatePage page = search.nextPage();
    EXPECT_EQ(prefixes(page), c.listed) << c.typed;
    ASSERT_FALSE(page.candidates.empty()) << c.typed;
    EXPECT_EQ(page.candidates.front().name, c.firstName) << c.typed;
    EXPECT_TRUE(page.atlasExhausted) << c.typed;
    EXPECT_TRUE(search.nextPage().candidates.empty()) << c.typed << ": nothing after the page";
  }
}

TEST(LookupPages, PageSizesFollowTextRows) {
  EXPECT_EQ(prefixPageSize(30), 21);
  EXPECT_EQ(prefixPageSize(25), 16);
  EXPECT_EQ(countryPageSize(30), 22);
  EXPECT_EQ(countryPageSize(25), 17);
}

TEST(PrefixSearch, TwentyFiveMatchesInThirtyRowsGiveTwentyOneThenFour) {
  const DxAtlas atlas = atlasWithWEntries(25, 0);
  PrefixSearch search(atlas, "w", prefixPageSize(30));
  EXPECT_EQ(search.typedText(), "W");
  const CandidatePage first = search.nextPage();
  ASSERT_EQ(first.candidates.size(), 21u);
  EXPECT_EQ(first.candidates.front().prefix, "W1");
  EXPECT_EQ(first.candidates.back().prefix, "W21");
  EXPECT_FALSE(first.atlasExhausted);
  EXPECT_FALSE(first.fromRanges);
  const CandidatePage second = search.nextPage();
  EXPECT_EQ(prefixes(second), (std::vector<std::string>{"W22", "W23", "W24", "W25"}));
  EXPECT_TRUE(second.atlasExhausted);
  EXPECT_FLOAT_EQ(second.candidates[0].lon, 122.0f);  // still west-positive while listed
}

TEST(PrefixSearch, MoreWithNoFurtherAtlasMatchGoesToRangesThenNotFound) {
  // The first page fills on the 21st match with entries still unexamined.
  const DxAtlas atlas = atlasWithWEntries(21, 3);
  {
    PrefixSearch search(atlas, "W", 21);
    EXPECT_EQ(search.nextPage().candidates.size(), 21u);
    const CandidatePage next = search.nextPage();
    EXPECT_TRUE(next.fromRanges);
    EXPECT_TRUE(next.atlasExhausted);
    EXPECT_EQ(prefixes(next), std::vector<std::string>{"VA-WZ"});
  }
  {
    DxAtlas noRanges = atlas;
    noRanges.ranges.clear();
    PrefixSearch search(noRanges, "W", 21);
    search.nextPage();
    const CandidatePage next = search.nextPage();
    EXPECT_TRUE(next.fromRanges);
    EXPECT_TRUE(next.candidates.empty());
  }
}

TEST(PrefixSearch, RangesOnlyWhenAtlasFindsNothing) {
  const DxAtlas atlas = atlasWithWEntries(3, 2);
  PrefixSearch inAtlas(atlas, "JA", 21);
  const CandidatePage page = inAtlas.nextPage();
  EXPECT_FALSE(page.fromRanges);
  EXPECT_EQ(page.candidates.size(), 2u);

  PrefixSearch inRange(atlas, "jh1", 21);
  const CandidatePage range = inRange.nextPage();
  EXPECT_TRUE(range.fromRanges);
  ASSERT_EQ(range.candidates.size(), 1u);
  EXPECT_EQ(range.candidates[0].prefix, "JA-JS");
  EXPECT_EQ(range.candidates[0].name, "Japan");

  PrefixSearch nowhere(atlas, "ZZ", 21);
  EXPECT_TRUE(nowhere.nextPage().candidates.empty());
}

TEST(PrefixSearch, EmptyTextListsWholeAtlasPageByPage) {
  const DxAtlas atlas = atlasWithWEntries(25, 0);  // 30 entries
  PrefixSearch search(atlas, "", 16);
  EXPECT_EQ(search.nextPage().candidates.size(), 16u);
  const CandidatePage last = search.nextPage();
  EXPECT_EQ(last.candidates.size(), 14u);
  EXPECT_TRUE(last.atlasExhausted);
}

TEST(CountrySearch, PagesByNameAndStopsAtTheEnd) {
  DxAtlas atlas;
  for (int i = 1; i <= 20; ++i) atlas.entries.push_back({"P" + std::to_string(i), 0, 0, "Region " + std::to_string(i) + ", Japan"});
  atlas.entries.push_back({"X", 0, 0, ""});
  atlas.entries.push_back({"G", 0, 0, "England"});
  CountrySearch search(atlas, "japan", countryPageSize(25));
  const CandidatePage first = search.nextPage();
  EXPECT_EQ(first.candidates.size(), 17u);
  EXPECT_FALSE(first.atlasExhausted);
  const CandidatePage second = search.nextPage();
  EXPECT_EQ(second.candidates.size(), 3u);
  EXPECT_TRUE(second.atlasExhausted);

  CountrySearch all(atlas, "", 30);
  EXPECT_EQ(all.nextPage().candidates.size(), 21u);  // every entry with a name
}

// A call sign that no prefix is the beginning of: the longest prefix that
// begins it, before any range; only text no prefix begins reaches the ranges.
TEST(PrefixSearch, AFullCallSignFindsTheLongestPrefixBeginningIt) {
  DxAtlas atlas;
  atlas.entries = {{"EA", 40.4f, 3.7f, "Spain"},
                   {"EA8", 28.3f, 15.9f, "Canary Islands"},
                   {"EB8", 28.3f, 15.9f, "Canary Islands"},
                   {"CE9", -90.0f, 0.0f, "Antarctica"},
                   {"CE9", -62.1f, 58.7f, "South Shetland Islands"},
                   {"G", 52.8f, 1.5f, "England"}};
  atlas.ranges = {{"EA", "EH", 40.4f, 3.7f, "Spain"}, {"G0", "GZ", 54.0f, 2.0f, "United Kingdom"}};
  struct Case {
    const char* typed;
    std::vector<std::string> listed;
    bool fromRanges;
  };
  const Case cases[] = {
      {"EA8ABC", {"EA8"}, false},  // EA begins it too, EA8 is longer
      {"EA5ABC", {"EA"}, false},   // not in a range although EA-EH holds it
      {"ea8/g4abc", {"EA8"}, false},
      {"G4ABC/P", {"G"}, false},
      {"CE9AA", {"CE9", "CE9"}, false},  // two places under one prefix: both
      {"EC1ABC", {"EA-EH"}, true},        // no prefix begins it
      {"EA8", {"EA8"}, false},            // a prefix itself: EB8 is the same place, not listed
      {"QQ1", {}, true},
  };
  for (const Case& c : cases) {
    PrefixSearch search(atlas, c.typed, 21);
    const CandidatePage page = search.nextPage();
    EXPECT_EQ(prefixes(page), c.listed) << c.typed;
    EXPECT_EQ(page.fromRanges, c.fromRanges) << c.typed;
    EXPECT_TRUE(page.atlasExhausted) << c.typed;
    EXPECT_EQ(findByPrefix(atlas, c.typed).size(), c.listed.size()) << c.typed;
  }
  EXPECT_EQ(PrefixSearch(atlas, "ea8/g4abc", 21).typedText(), "EA8/G4ABC");  // for "Not Found"
}

// With a dozen prefixes of one place, the place is listed once, under the
// first of them, on whatever page that falls; the other places still fill
// the pages.
TEST(PrefixSearch, APlaceIsListedOnceAcrossPages) {
  DxAtlas atlas;
  for (int i = 1; i <= 12; ++i) atlas.entries.push_back({"JA" + std::to_string(i), float(i), -139.0f, "Area, Japan"});
  for (int i = 1; i <= 4; ++i) atlas.entries.push_back({"JS" + std::to_string(i), 36.0f, -139.0f, "Japan"});
  atlas.entries.push_back({"JA1", 1.0f, -139.0f, "Area, Japan"});  // the place of the first JA1 again
  atlas.entries.push_back({"JT", 47.9f, -106.9f, "Mongolia"});
  PrefixSearch search(atlas, "J", 10);
  const CandidatePage first = search.nextPage();
  EXPECT_EQ(prefixes(first), (std::vector<std::string>{"JA1", "JA2", "JA3", "JA4", "JA5", "JA6", "JA7", "JA8",
                                                        "JA9", "JA10"}));
  const CandidatePage second = search.nextPage();
  EXPECT_EQ(prefixes(second), (std::vector<std::string>{"JA11", "JA12", "JS1", "JT"}));
  EXPECT_TRUE(second.atlasExhausted);

  CountrySearch byName(atlas, "japan", 30);
  EXPECT_EQ(byName.nextPage().candidates.size(), 13u);  // twelve areas and Japan
  EXPECT_EQ(findByCountry(atlas, "JAPAN").size(), 13u);
}

TEST(FindForBatch, AtlasMatchesOrElseRangesAndEastPositiveChoice) {
  const DxAtlas atlas = atlasWithWEntries(3, 1);
  EXPECT_EQ(findByPrefix(atlas, "w").size(), 3u);
  const auto range = findByPrefix(atlas, "WB6");
  ASSERT_EQ(range.size(), 1u);
  EXPECT_EQ(range[0].prefix, "VA-WZ");
  EXPECT_TRUE(findByPrefix(atlas, "Q").empty());
  const auto japan = findByCountry(atlas, "jap");
  ASSERT_EQ(japan.size(), 1u);
  EXPECT_EQ(japan[0].prefix, "JA0");
  const Location at = chosenLocation(range[0]);
  EXPECT_FLOAT_EQ(at.lat, 37.6f);
  EXPECT_FLOAT_EQ(at.lon, -91.9f);
}

}  // namespace
}  // namespace quorix
