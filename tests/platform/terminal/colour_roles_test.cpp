#include "platform/terminal/colour_roles.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

// A small map, 96 x 64: sea (1) on the right, land (0) on the left with a
// coastline (14) between; a grid line (6) across it all; a border (11)
// inside the land; a short path (13) over the land; a tile of two reds in
// 2 x 2 checks (4, 12) in the land's lower part with a border (15) in it.
std::vector<std::uint8_t> smallMap() {
  const int w = 96, h = 64;
  std::vector<std::uint8_t> px(gridSize(h, w), 1);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t c = x < 48 ? 0 : 1;
      if (x < 48 && y >= 40) c = ((x / 2 + y / 2) % 2) ? 12 : 4;
      if (x == 48) c = 14;
      if (x == 20 && y < 40) c = 11;
      if (x == 30 && y >= 40) c = 15;
      if (y == 10 && x >= 5 && x < 15) c = 13;
      if (y == 30) c = 6;
      px[gridIndex(y, x, w)] = c;
    }
  }
  return px;
}

TEST(ColourRoles, FillsTilesOutlinesAndInnerDetail) {
  const std::vector<std::uint8_t> px = smallMap();
  const ColourRoles roles = colourRoles(px.data(), 96, 96, 64);
  struct Case {
    const char* what;
    int colour;
    bool fill, hidden;
    int partner;
  };
  const Case cases[] = {
      {"the sea", 1, true, false, -1},
      {"the land", 0, true, false, -1},
      {"a tile colour", 4, true, false, 12},
      {"its other colour", 12, true, false, 4},
      {"the coastline", 14, false, false, -1},
      {"the grid", 6, false, false, -1},
      {"the path, the rarest line, over the land", 13, false, false, -1},
      {"a border inside the land", 11, false, true, -1},
      {"a border inside the tile", 15, false, true, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roles.fill[c.colour], c.fill) << c.what;
    EXPECT_EQ(roles.hidden[c.colour], c.hidden) << c.what;
    EXPECT_EQ(roles.partner[c.colour], c.partner) << c.what;
  }
  // Lines outweigh fills, the rarer line the more; a tile's colours and inner detail weigh least.
  EXPECT_GT(roles.weight[13], roles.weight[14]);
  EXPECT_GT(roles.weight[14], 10 * roles.weight[0]);
  EXPECT_GT(roles.weight[6], 10 * roles.weight[1]);
  EXPECT_LT(roles.weight[4], roles.weight[0]);
  EXPECT_EQ(roles.weight[11], 0.0f);
}

TEST(ColourRoles, EmptyOrOneColourPictures) {
  const ColourRoles none = colourRoles(nullptr, 0, 0, 0);
  for (int c = 0; c < 16; ++c) EXPECT_FALSE(none.hidden[c]);
  const std::vector<std::uint8_t> sea(gridSize(16, 8), 1);
  const ColourRoles roles = colourRoles(sea.data(), 8, 8, 16);
  EXPECT_TRUE(roles.fill[1]);
  EXPECT_EQ(roles.partner[1], -1);
}

}  // namespace
}  // namespace quorix
