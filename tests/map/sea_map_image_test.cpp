// The sea/land bit layout.
#include <gtest/gtest.h>

#include "core/grid_index.hpp"
#include "map/sea_map_image.hpp"

namespace quorix {
namespace {

// The word is column / 15 + 26 * row and the bit is column % 15, so column 75 in row 90 is bit 0
// of word 5 + 2340 = 2345. A fresh image for each case lets the loop show that no other word
// changed.
TEST(SeaMapImage, ColumnsMapToBitsOfFifteenPerWordWithColumn360ApartFromColumn0) {
  struct Case {
    int column, row;
    std::size_t word;
    std::uint16_t bit;
  } cases[] = {
      {0, 0, 0, 1},
      {14, 0, 0, 1 << 14},
      {15, 0, 1, 1},
      {359, 0, 23, 1 << 14},
      {360, 0, 24, 1},
      {75, 90, 5 + 26 * 90, 1},
      {330, 180, 22 + 26 * 180, 1},
  };
  for (const Case& c : cases) {
    SeaMapImage m;
    m.set(c.column, c.row);
    for (std::size_t w = 0; w < gridSize(kSeaMapRows, kSeaMapWords); ++w) {
      EXPECT_EQ(m.data()[w], w == c.word ? c.bit : 0) << "column " << c.column << " word " << w;
    }
    EXPECT_TRUE(m.isSea(c.column, c.row));
    EXPECT_FALSE(m.isSea(c.column == 360 ? 0 : c.column + 1, c.row));
  }
}

TEST(SeaMapImage, OutsideTheGridIsIgnored) {
  SeaMapImage m;
  // Each pair is one step outside the grid. Unchecked, column 361 would still hit a real word, 24,
  // and row 181 would start just past the last one.
  for (auto [c, r] : {std::pair{-1, 0}, {361, 0}, {0, -1}, {0, 181}}) m.set(c, r);
  for (std::size_t w = 0; w < gridSize(kSeaMapRows, kSeaMapWords); ++w) EXPECT_EQ(m.data()[w], 0);
  EXPECT_FALSE(m.isSea(361, 0));
  for (std::size_t w = 0; w < gridSize(kSeaMapRows, kSeaMapWords); ++w) EXPECT_EQ(m.data()[w] & 0x8000, 0);
}

}  // namespace
}  // namespace quorix
