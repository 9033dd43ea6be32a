// The lookups and the loader as the operator sees them, on a scripted
// screen: prompts, pages, the choice and what is left in the candidate list.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <filesystem>
#include <fstream>
#include <string>

#include "atlas/atlas_loader.hpp"
#include "atlas/lookup_dialogue.hpp"
#include "lookup_session.hpp"

namespace quorix {
namespace {

using test::LookupSession;

// W1..Wn (longitude 100 + i west), a K entry after every fifth, then
// `tail` Japanese entries; one range holding every W prefix.
DxAtlas atlasWithWEntries(int matching, int tail, bool withRange = true) {
  DxAtlas atlas;
  // With 25 matching entries the loop makes 30: K5 follows W5, K10 follows W10 and so on, so a
  // page of W matches has to step over entries that do not match.
  for (int i = 1; i <= matching; ++i) {
    atlas.entries.push_back({"W" + std::to_string(i), float(i), float(100 + i), "Area " + std::to_string(i)});
    if (i % 5 == 0) atlas.entries.push_back({"K" + std::to_string(i), 0, 0, "Other"});
  }
  for (int i = 0; i < tail; ++i) atlas.entries.push_back({"JA" + std::to_string(i), 35, -139, "Japan"});
  if (withRange) atlas.ranges.push_back({"VA", "WZ", 37.6f, 91.9f, "North America"});
  return atlas;
}

// An empty answer has two meanings here: while the atlas still has entries to examine it asks for
// more, and on the last page it takes candidate 1. In 30 rows a page holds 21 candidates, so the
// 25 matches split into 21 and 4.
TEST(PrefixLookupSession, TwentyFiveMatchesPageAtTwentyOneAndEnterTakesTheFirst) {
  LookupSession s(30);
  const DxAtlas atlas = atlasWithWEntries(25, 0);
  s.keys->type("w\r");  // keys 0, 1
  s.keys->type("\r");   // key 2: more
  s.keys->type("\r");   // key 3: first of the second page
  EXPECT_EQ(lookupByPrefix(*s.platform, s.textRows, s.candidates, atlas), 1);

  const auto& prompt = s.keys->screenAtKey(0);
  EXPECT_EQ(prompt[5], "Enter DX Prefix?");

  // The list starts at row 5, so 21 candidates end at row 25, and a blank row parts them from the
  // question.
  const auto& first = s.keys->screenAtKey(2);
  EXPECT_EQ(first[5], " 1 W1  Area 1");
  EXPECT_EQ(first[25], "21 W21  Area 21");
  EXPECT_EQ(first[26], "");
  EXPECT_EQ(first[27], "Select one");
  EXPECT_EQ(first[28], "<CR> for More?");

  // Four candidates end at row 8, so the question moves up to row 10 and rows filled by the first
  // page must be blank again.
  const auto& second = s.keys->screenAtKey(3);
  EXPECT_EQ(second[5], " 1 W22  Area 22");
  EXPECT_EQ(second[8], " 4 W25  Area 25");
  EXPECT_EQ(second[9], "");
  EXPECT_EQ(second[10], "Select one (*1)?");
  EXPECT_EQ(second[11], "");  // the first page is gone
  EXPECT_EQ(second[25], "");

  // Numbering starts at 1 again on each of the two pages, so the answer means W22, not W1. Only
  // the chosen entry changes sign: 122 becomes -122, while W23 in slot 2 keeps 123.
  const Candidate& chosen = s.candidates[1];
  EXPECT_EQ(chosen.prefix, "W22");
  EXPECT_FLOAT_EQ(chosen.lon, -122.0f);  // turned east-positive once
  EXPECT_FLOAT_EQ(s.candidates[2].lon, 123.0f);  // the others stay as listed
  for (std::size_t row = 5; row <= 29; ++row) EXPECT_EQ(s.screenNow()[row], "") << "panel cleared, row " << row;
}

// The first page is full at W21 with three JA entries still unexamined, so the lookup cannot yet
// know that no match is left. Asking for more finds none among them and goes on to the ranges,
// where W lies between VA and WZ.
TEST(PrefixLookupSession, MoreWithNoFurtherAtlasMatchListsTheRanges) {
  LookupSession s(30);
  const DxAtlas atlas = atlasWithWEntries(21, 3);
  s.keys->type("W\r\r");  // key 2: more
  s.keys->type("\r");     // key 3
  EXPECT_EQ(lookupByPrefix(*s.platform, s.textRows, s.candidates, atlas), 1);
  const auto& ranges = s.keys->screenAtKey(3);
  EXPECT_EQ(ranges[5], "");
  EXPECT_EQ(ranges[6], " 1 VA-WZ  North America");
  EXPECT_EQ(ranges[7], "");
  EXPECT_EQ(ranges[8], "Select one (*1)?");
  EXPECT_EQ(s.candidates[1].prefix, "VA-WZ");
  EXPECT_FLOAT_EQ(s.candidates[1].lon, -91.9f);
}

// QX begins no entry and sorts below VA, the low bound of the only range, so both phases come up
// empty and the result is -1.
TEST(PrefixLookupSession, NothingFoundAnywhereSaysNotFound) {
  {
    LookupSession s(25);
    const DxAtlas atlas = atlasWithWEntries(3, 0);
    s.keys->type("qx\r");
    EXPECT_EQ(lookupByPrefix(*s.platform, s.textRows, s.candidates, atlas), -1);
    const auto screen = s.screenNow();
    EXPECT_EQ(screen[5], "");
    EXPECT_EQ(screen[6], "");
    EXPECT_EQ(screen[7], "QX Not Found");
  }
  {
    // Paging on past the last atlas match into an empty range phase.
    LookupSession s(30);
    const DxAtlas atlas = atlasWithWEntries(21, 3, false);
    // The third key asks for more. With no range to list there is nothing to choose from, so the
    // script needs no further answer.
    s.keys->type("W\r\r");
    EXPECT_EQ(lookupByPrefix(*s.platform, s.textRows, s.candidates, atlas), -1);
    EXPECT_EQ(s.screenNow()[7], "W Not Found");
  }
}

// Three candidates are listed, so only answers that come to 1, 2 or 3 are accepted.
TEST(PrefixLookupSession, AnswerNamingNoListedCandidateIsAskedAgainOnTheSameRow) {
  for (const char* bad : {"4", "-1", "31", "1e9", "2.5"}) {
    LookupSession s(25);
    const DxAtlas atlas = atlasWithWEntries(3, 0);
    s.keys->type("W\r");
    s.keys->type(std::string(bad) + "\r");
    // The count taken here is the index of the next key typed, the 3. For the answer 4 the keys
    // are W, Enter, 4, Enter, so the second question is the screen kept at key 4.
    const std::size_t retry = s.keys->keysTyped();
    s.keys->type("3\r");
    // 2.5 rounds half to even: 2, a listed candidate.
    const int expected = std::string(bad) == "2.5" ? 2 : 3;
    EXPECT_EQ(lookupByPrefix(*s.platform, s.textRows, s.candidates, atlas), expected) << bad;
    // After 2.5 the lookup has already returned and the 3 is never delivered, so no screen exists
    // at that index and screenAtKey would throw.
    if (expected == 3) {
      const auto& again = s.keys->screenAtKey(retry);
      EXPECT_EQ(again[9], "Select one (*1)?") << bad;
      EXPECT_EQ(again[10], "") << bad;
      EXPECT_EQ(s.candidates[3].prefix, "W3");
    }
  }
}

// In 25 rows a country page holds 17 names, so 20 matches give 17 and then 3. Unlike the prefix
// lookup, an empty answer on the last page does not take the first candidate: it ends in Not Found
// and -1.
TEST(CountryLookupSession, PagesOnToTheEndThenNotFound) {
  LookupSession s(25);
  DxAtlas atlas;
  for (int i = 1; i <= 20; ++i) atlas.entries.push_back({"P" + std::to_string(i), 0, 75, "Region " + std::to_string(i) + ", Japan"});
  s.keys->type("japan\r");  // keys 0..5
  s.keys->type("\r");       // key 6: next page
  s.keys->type("\r");       // key 7: no more
  EXPECT_EQ(lookupByCountry(*s.platform, s.textRows, s.candidates, atlas), -1);

  const auto& prompt = s.keys->screenAtKey(0);
  EXPECT_EQ(prompt[5], "Enter Country Name");
  EXPECT_EQ(prompt[6], "?");
  const auto& first = s.keys->screenAtKey(6);
  EXPECT_EQ(first[5], " 1 P1  Region 1, Japan");
  // Prefix, two blanks and name share twenty characters: P17 and the blanks use five, leaving
  // fifteen for the name, which loses its last letter.
  EXPECT_EQ(first[21], "17 P17  Region 17, Japa");
  EXPECT_EQ(first[22], "");
  EXPECT_EQ(first[23], "Select one ?");
  const auto& second = s.keys->screenAtKey(7);
  EXPECT_EQ(second[7], " 3 P20  Region 20, Japa");
  EXPECT_EQ(second[9], "Select one ?");
  EXPECT_EQ(s.screenNow()[10], "JAPAN Not Found");
}

TEST(CountryLookupSession, ChoiceTurnsLongitudeEast) {
  LookupSession s(30);
  DxAtlas atlas;
  atlas.entries.push_back({"VE3", 44.5f, 79.5f, "Ontario, Canada"});
  atlas.entries.push_back({"W1", 42.7f, 75.0f, "New England, USA"});
  // Only the second atlas entry has USA in its name, so it is listed as number 1: the answer
  // counts listed candidates, not atlas entries.
  s.keys->type("usa\r1\r");
  EXPECT_EQ(lookupByCountry(*s.platform, s.textRows, s.candidates, atlas), 1);
  EXPECT_EQ(s.candidates[1].prefix, "W1");
  EXPECT_FLOAT_EQ(s.candidates[1].lon, -75.0f);
}

// Gives each test a directory named after it, emptied before the test rather than after it. Files
// left by an earlier run would otherwise stand in for those a test expects to be missing; the
// files of the last run stay on disk.
class AtlasFilesInDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(QUORIX_BINARY_DIR) / "tests" / "atlas" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps each CR LF as written. The temporary stream closes at the end of the
    // statement, so the file is complete before the loader can open it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

// The quoted comma belongs to the name and does not start a new item. A range text without a dash,
// such as K, gives an empty high bound.
TEST_F(AtlasFilesInDirectory, LoadShowsTheAtlasCountRightAligned) {
  write("QUORIX.ATL", "G,52.8,1.5,England\r\nF,46,-2,France\r\nW6,36.5,119.5,\"California, USA\"\r\n");
  write("PREFIX.ATL", "AAA-ALZ,37.6,91.9,United States\r\nK,1,2,One\r\n");
  LookupSession s(25, dir_.string());
  DxAtlas atlas;
  loadDxAtlas(*s.platform, atlas);
  EXPECT_EQ(atlas.atlasCount(), 3);
  EXPECT_EQ(atlas.rangeCount(), 2);
  EXPECT_EQ(atlas.entry(3).name, "California, USA");
  EXPECT_EQ(atlas.range(2).low, "K");
  EXPECT_EQ(atlas.range(2).high, "");
  const auto screen = s.screenNow();
  EXPECT_EQ(screen[3], "               3 DX Atlas Entries Loaded");
  EXPECT_EQ(screen[4], "");
}

// Neither fault stops the load: 502 records against a limit of 500 keep the first 500, and a range
// record with two of its four items is dropped. Identical records count separately, since a place
// is merged only when it is looked up.
TEST_F(AtlasFilesInDirectory, FilesOutsideTheFormatLoadWhatFitsWithNotes) {
  std::string many;
  for (int i = 0; i < 502; ++i) many += "P,1,2,Place\r\n";
  write("QUORIX.ATL", many);
  write("PREFIX.ATL", "AAA-ALZ,37.6,91.9,United States\r\nBAA-BZZ,36\r\n");
  LookupSession s(25, dir_.string());
  DxAtlas atlas;
  loadDxAtlas(*s.platform, atlas, 500);
  EXPECT_EQ(atlas.atlasCount(), 500);
  EXPECT_EQ(atlas.rangeCount(), 1);
  const auto screen = s.screenNow();
  // The last digit stands in the same column as the single 3 of the test above.
  EXPECT_EQ(screen[3], "             500 DX Atlas Entries Loaded");
  EXPECT_EQ(screen[4], "             QUORIX.ATL: records after the 500th ignored");
  EXPECT_EQ(screen[5], "             PREFIX.ATL: incomplete last record ignored");
}

TEST_F(AtlasFilesInDirectory, MissingFileIsAskedForUntilItIsThere) {
  write("QUORIX.ATL", "G,52.8,1.5,England\r\n");
  LookupSession s(25, dir_.string());
  s.keys->type("xy");  // two key presses at the prompt; the file appears at the second
  // The action runs before key 1 is handed over, so the file exists when the loader looks again.
  // Key 0 has no action: that retry still fails, and the screen kept at key 1 is the repeated
  // message.
  s.keys->onKey(1, [this] { write("PREFIX.ATL", "AAA-ALZ,37.6,91.9,United States\r\n"); });
  DxAtlas atlas;
  loadDxAtlas(*s.platform, atlas);
  EXPECT_EQ(s.keys->keysDelivered(), 2u);
  EXPECT_EQ(s.keys->screenAtKey(1)[2], "File PREFIX.ATL not Found on Current Drive");
  EXPECT_EQ(atlas.rangeCount(), 1);
}

// An atlas file with no usable record is said, not loaded as an empty
// table; a FIFO is refused without blocking.  Each is read again after a key.
TEST_F(AtlasFilesInDirectory, FileWithNoRecordsOrNoRegularFileIsSaidAndReadAgain) {
  const std::string good = "G,52.8,1.5,England\r\n";
  // The garbage literal is split after \x7f because a hex escape takes every hex digit that
  // follows, and the E would become part of it.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* row;
  } cases[] = {
      {"empty", [](const std::filesystem::path& p) { std::ofstream(p) << ""; }, "File QUORIX.ATL cannot be Used: no records"},
      {"garbage", [](const std::filesystem::path& p) { std::ofstream(p) << "\x7f" "ELF\x02\x01\x01 just bytes\n"; },
       "File QUORIX.ATL cannot be Used: no records"},
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "File QUORIX.ATL cannot be Used: not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole loop, so the good file of the previous case is still here, and
    // mkfifo fails on a path that exists.
    std::filesystem::remove(dir_ / "QUORIX.ATL");
    c.make(dir_ / "QUORIX.ATL");
    write("PREFIX.ATL", "AAA-ALZ,37.6,91.9,United States\r\n");
    LookupSession s(25, dir_.string());
    s.keys->type("x");
    s.keys->onKey(0, [&] {
      // The old file must go first: opening a FIFO for writing waits for a reader, so writing to
      // it in place would hang the test.
      std::filesystem::remove(dir_ / "QUORIX.ATL");
      write("QUORIX.ATL", good);
    });
    DxAtlas atlas;
    loadDxAtlas(*s.platform, atlas);
    // One key is enough: the read after it finds the good file, and the single entry counted comes
    // from that file alone.
    EXPECT_EQ(s.keys->keysDelivered(), 1u);
    EXPECT_EQ(s.keys->screenAtKey(0)[2], c.row);
    EXPECT_EQ(atlas.atlasCount(), 1);
  }
}

}  // namespace
}  // namespace quorix
