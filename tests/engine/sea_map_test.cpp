#include "engine/sea_map.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

TEST(SeaMap, QueryRoundsAndBringsPointsIntoTheGrid) {
  struct Case {
    float lonWest, lat;
    int column, row;
  };
  const Case cases[] = {
      {-30, 0, 330, 90},     {390, 0, 30, 90},    {74.6f, 10.4f, 75, 100}, {0, 90.4f, 0, 180},
      {0, -95, 0, 0},        {360, 0, 360, 90},   {359.6f, -89.6f, 360, 0}, {2.5f, 0.5f, 2, 90},
      {3.5f, -0.5f, 4, 90},  {-0.4f, 0, 0, 90},
  };
  for (const Case& c : cases) {
    SeaMap m;
    m.setSea(c.column, c.row, true);
    EXPECT_EQ(SeaMap::columnOf(c.lonWest), c.column) << c.lonWest;
    EXPECT_EQ(SeaMap::rowOf(c.lat), c.row) << c.lat;
    EXPECT_EQ(m.seaMapQuery(c.lonWest, c.lat), -1) << c.lonWest << " " << c.lat;
    m.setSea(c.column, c.row, false);
    EXPECT_EQ(m.seaMapQuery(c.lonWest, c.lat), 0);
  }
}

TEST(SeaMap, WordAndBitLayout) {
  // Column 360 is bit 0 of word 24, apart from column 0 (bit 0 of word 0);
  // word (w, y) sits at byte 2 * (w + 26 y), little-endian.
  SeaMap m;
  m.setSea(360, 180, true);
  m.setSea(14, 0, true);
  m.setSea(16, 1, true);
  const auto bytes = m.blockData();
  ASSERT_EQ(bytes.size(), 9412u);
  std::vector<std::size_t> set;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0) set.push_back(i);
  }
  const std::size_t word360 = 2 * gridIndex(180, 24, 26);
  const std::size_t word14 = 2 * gridIndex(0, 0, 26);
  const std::size_t word16 = 2 * gridIndex(1, 1, 26);
  ASSERT_EQ(set, (std::vector<std::size_t>{word14 + 1, word16, word360}));
  EXPECT_EQ(bytes[word360], 0x01);
  EXPECT_EQ(bytes[word14 + 1], 0x40);  // bit 14: 16384
  EXPECT_EQ(bytes[word16], 0x02);      // column 16: bit 1 of word 1
  EXPECT_FALSE(m.isSea(0, 180));

  const auto back = SeaMap::fromBlockData(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(back->isSea(360, 180));
  EXPECT_TRUE(back->isSea(14, 0));
  EXPECT_TRUE(back->isSea(16, 1));
  EXPECT_FALSE(back->isSea(15, 0));
}

TEST(SeaMap, SavedBlockFile) {
  std::vector<std::uint8_t> file = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0xC4, 0x24};  // length 9412
  file.resize(7 + 9412, 0);
  file[7 + 2 * 26 * 90] = 0x01;  // column 0, latitude 0
  const auto data = savedBlockData(file);
  ASSERT_TRUE(data.has_value());
  auto m = SeaMap::fromBlockData(*data);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->seaMapQuery(0, 0), -1);
  EXPECT_EQ(m->seaMapQuery(1, 0), 0);

  std::vector<std::uint8_t> shortFile(file.begin(), file.end() - 1);
  EXPECT_FALSE(savedBlockData(shortFile).has_value());
  std::vector<std::uint8_t> noMark = file;
  noMark[0] = 0;
  EXPECT_FALSE(savedBlockData(noMark).has_value());
  const std::vector<std::uint8_t> small(100, 0);
  EXPECT_FALSE(SeaMap::fromBlockData(small).has_value());
}

}  // namespace
}  // namespace quorix
