// Reading the atlas files: records of four items, range texts cut to their
// bounds, and the two ways a file can fall outside the format.
#include <gtest/gtest.h>

#include <string>

#include "atlas/atlas_file.hpp"

namespace quorix {
namespace {

TEST(AtlasFile, ReadsRecordsInFileOrderWithLongitudesAsStored) {
  const DxAtlas atlas = dxAtlasFromText(
      "G,52.77,1.47,England\r\n"
      "JA,36.4,-138.38,Japan\r\n"
      "W6,36.5,119.5,\"California, USA\"\r\n",
      "AAA-ALZ,37.6,91.87,United States\r\n"
      "4XA-4XZ,31.32,-34.82,Israel\r\n");
  ASSERT_EQ(atlas.atlasCount(), 3);
  ASSERT_EQ(atlas.rangeCount(), 2);
  EXPECT_EQ(atlas.entry(1).prefix, "G");
  EXPECT_EQ(atlas.entry(2).name, "Japan");
  EXPECT_FLOAT_EQ(atlas.entry(2).lon, -138.38f);  // west-positive, kept as read
  EXPECT_EQ(atlas.entry(3).name, "California, USA");
  EXPECT_FLOAT_EQ(atlas.entry(3).lon, 119.5f);
  EXPECT_EQ(atlas.range(1).low, "AA");
  EXPECT_EQ(atlas.range(1).high, "AL");
  EXPECT_EQ(atlas.range(2).name, "Israel");
  EXPECT_FLOAT_EQ(atlas.range(2).lat, 31.32f);
}

TEST(AtlasFile, UnquotedCommaInNameShiftsTheRecordsAfterIt) {
  const AtlasFileRecords file = parseAtlasRecords(
      "HL,36.2,-127.9,Korea, Republic of\r\n"
      "JA,36.4,-138.4,Japan\r\n"
      "G,52.8,1.5,England\r\n");
  // "Republic of" becomes a prefix; "JA" read as a number gives 0; the
  // last record runs out of items and is left out.
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[0].name, "Korea");
  EXPECT_EQ(file.records[1].prefix, "Republic of");
  EXPECT_FLOAT_EQ(file.records[1].lat, 0.0f);
  EXPECT_FLOAT_EQ(file.records[1].lon, 36.4f);
  EXPECT_EQ(file.records[1].name, "-138.4");
  EXPECT_EQ(file.records[2].prefix, "Japan");
  EXPECT_FLOAT_EQ(file.records[2].lon, 52.8f);
  EXPECT_EQ(file.records[2].name, "1.5");  // "England" is left over
  EXPECT_TRUE(file.lastRecordCutShort);
}

TEST(AtlasFile, RecordMayBeSpreadOverLinesAndBlanksAroundItems) {
  const AtlasFileRecords file = parseAtlasRecords("  VK2 ,\r\n -33.5 , -150.5\r\n New South Wales \r\n");
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(file.records[0].prefix, "VK2");
  EXPECT_FLOAT_EQ(file.records[0].lat, -33.5f);
  EXPECT_EQ(file.records[0].name, "New South Wales");
  EXPECT_FALSE(file.lastRecordCutShort);
}

TEST(AtlasFile, EmptyFileGivesEmptyTable) {
  for (const char* text : {"", "\r\n\r\n", "   \r\n"}) {
    const AtlasFileRecords file = parseAtlasRecords(text);
    EXPECT_TRUE(file.records.empty()) << text;
    EXPECT_FALSE(file.excessIgnored);
    EXPECT_FALSE(file.lastRecordCutShort);
  }
}

TEST(AtlasFile, LastRecordCutShortIsLeftOutWithANote) {
  const AtlasFileRecords file = parseAtlasRecords("G,52.8,1.5,England\r\nF,46,-2\r\n");
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_TRUE(file.lastRecordCutShort);
  const auto notes = atlasFileNotes("QUORIX.ATL", file);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "             QUORIX.ATL: incomplete last record ignored");
}

TEST(AtlasFile, RecordsBeyondCapacityAreLeftOutWithANote) {
  std::string text;
  const int capacity = 500;
  for (int i = 1; i <= capacity + 3; ++i) text += "P" + std::to_string(i) + ",1,2,Place\r\n";
  const AtlasFileRecords file = parseAtlasRecords(text, capacity);
  ASSERT_EQ(file.records.size(), static_cast<std::size_t>(capacity));
  EXPECT_EQ(file.records.back().prefix, "P500");
  EXPECT_TRUE(file.excessIgnored);
  EXPECT_FALSE(file.lastRecordCutShort);
  EXPECT_EQ(atlasFileNotes("PREFIX.ATL", file, capacity),
            std::vector<std::string>{"             PREFIX.ATL: records after the 500th ignored"});
}

TEST(AtlasFile, ExactlyCapacityRecordsLoadWithoutNote) {
  std::string text;
  for (int i = 1; i <= kAtlasCapacity; ++i) text += "P,1,2,Place\r\n";
  const AtlasFileRecords file = parseAtlasRecords(text);
  EXPECT_EQ(file.records.size(), static_cast<std::size_t>(kAtlasCapacity));
  EXPECT_TRUE(atlasFileNotes("QUORIX.ATL", file).empty());
}

TEST(AtlasFile, RangeTextKeepsCharactersOneTwoAndFiveSix) {
  struct Case {
    const char* text;
    const char* low;
    const char* high;
  };
  const Case cases[] = {
      {"AAA-ALZ", "AA", "AL"},  // two three-letter blocks
      {"K", "K", ""},           // one character: no high bound
      {"", "", ""},
      {"4XA-4XZ9", "4X", "4X"},  // beyond character 6 ignored
      {"SSN-S", "SS", "S"},      // a short high part
      {"AB-CD", "AB", "D"},      // characters 3 and 4 are not looked at
  };
  for (const Case& c : cases) {
    const RangeBounds b = cutRangeText(c.text);
    EXPECT_EQ(b.low, c.low) << c.text;
    EXPECT_EQ(b.high, c.high) << c.text;
  }
  // Leading blanks are not part of the item as read.
  const DxAtlas atlas = dxAtlasFromText("", "   EAA-EHZ,40,3,Spain\r\n");
  EXPECT_EQ(atlas.range(1).low, "EA");
  EXPECT_EQ(atlas.range(1).high, "EH");
}

}  // namespace
}  // namespace quorix
