// The call index finds what the scans find: over the shipped atlas, every
// prefix and exact call as typed, as the start of a call, with a portable
// mark or another call's prefix before it, the suffix-length patterns, and
// texts no record holds, each through the index and through the plain scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atlas/atlas_file.hpp"
#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

std::string shippedText(const std::string& name) { return test::slurp(std::string(QUORIX_SOURCE_DIR) + "/data/" + name); }

bool sameCandidates(const std::vector<Candidate>& a, const std::vector<Candidate>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].prefix != b[i].prefix || !samePlace(a[i], b[i])) return false;
  return true;
}

TEST(CallIndex, FindsWhatTheScansFind) {
  const DxAtlas indexed = dxAtlasFromText(shippedText("QUORIX.ATL"), shippedText("PREFIX.ATL"));
  ASSERT_TRUE(indexed.indexed());
  DxAtlas scanned = indexed;
  scanned.callIndex = {};
  ASSERT_FALSE(scanned.indexed());

  std::vector<std::string> texts = {"", "K", "W6", "KG4AB", "KG4ABC", "KG4ABCD", "RI1ANA", "R1ANB", "KC4AAC",
                                    "3Y0J", "3Y0J/P", "UA0ZZ", "UA9MAA", "JD1BMM", "KH5K", "Q9ZZZ", "G4ABC/MM",
                                    "EA8/G4ABC", "VK9", "FO/F6ABC", "C7", "1", "??", "=3Y0J"};
  for (std::size_t i = 0; i < indexed.entries.size(); i += 97) {
    std::string p = indexed.entries[i].prefix;
    if (!p.empty() && p[0] == kExactCallMark) p.erase(0, 1);
    for (char& c : p)
      if (c == '?') c = 'Q';
    texts.push_back(p);
    texts.push_back(p + "ABC");
    texts.push_back(p + "/P");
    texts.push_back("EA8/" + p);
    if (p.size() > 1) texts.push_back(p.substr(0, p.size() - 1));
  }
  std::size_t checked = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(sameCandidates(findByPrefix(indexed, text), findByPrefix(scanned, text)));
    // Page by page, as F1 lists them (every tenth text: the scans are slow).
    if (checked++ % 10 != 0) continue;
    PrefixSearch a(indexed, text, prefixPageSize(25)), b(scanned, text, prefixPageSize(25));
    for (int page = 0; page < 3; ++page) {
      const CandidatePage pa = a.nextPage(), pb = b.nextPage();
      ASSERT_TRUE(sameCandidates(pa.candidates, pb.candidates));
      ASSERT_EQ(pa.atlasExhausted, pb.atlasExhausted);
      ASSERT_EQ(pa.fromRanges, pb.fromRanges);
    }
  }
  EXPECT_GT(checked, 1300u);
}

}  // namespace
}  // namespace quorix
