// The six adapters' screen modes, layout rows, colours and shading tile.
#include "settings/graphics_mode.hpp"

#include <gtest/gtest.h>

namespace quorix {
namespace {

// The map edges are stored as heights above the bottom pixel row and the viewport as rows from the
// top, hence the subtraction below. For VGA, row 79 with a bottom row of 479 means a mapTop of
// 400, and row 459 a mapBottom of 20.
TEST(GraphicsModeTable, EachStoredNameGivesItsModeAndLayout) {
  const struct {
    const char* name;
    int screenMode, textRows, bottomPixelRow, mapLeftX, mapRightX;
    int viewportTopRow, viewportBottomRow;  // pixel rows of the map viewport
    bool colourFill;
  } cases[] = {
      {"VGA", 12, 30, 479, 200, 600, 79, 459, true},
      {"EGA", 9, 25, 349, 200, 600, 49, 329, true},
      {"MCGA", 11, 30, 479, 200, 600, 79, 459, false},
      {"CGA", 2, 25, 199, 200, 600, 24, 189, false},
      {"HERC", 3, 25, 347, 225, 675, 47, 327, false},
      {"EGA-MONOCHROME", 10, 25, 349, 200, 600, 49, 329, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screenModeForName(c.name), c.screenMode) << c.name;
    const std::optional<GraphicsModeParams> p = graphicsModeParams(c.name);
    // Stops the test here if the name is unknown, since the lines below read through the optional.
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->textRows, c.textRows) << c.name;
    EXPECT_EQ(p->bottomPixelRow, c.bottomPixelRow) << c.name;
    EXPECT_EQ(p->mapLeftX, c.mapLeftX) << c.name;
    EXPECT_EQ(p->mapRightX, c.mapRightX) << c.name;
    EXPECT_EQ(p->bottomPixelRow - p->mapTop, c.viewportTopRow) << c.name;
    EXPECT_EQ(p->bottomPixelRow - p->mapBottom, c.viewportBottomRow) << c.name;
    EXPECT_EQ(p->colourFill, c.colourFill) << c.name;
    EXPECT_EQ(p->layerColours, layerColours(c.screenMode)) << c.name;
  }
}

// No trimming and no folding of case: "VGA " and "vga" are as unknown as "SVGA", and both lookups
// have to agree on that.
TEST(GraphicsModeTable, NamesMatchExactlyAndCaseSensitively) {
  for (const char* name : {"vga", "EGA-Monochrome", "VGA ", "", "SVGA"}) {
    EXPECT_FALSE(screenModeForName(name)) << '"' << name << '"';
    EXPECT_FALSE(graphicsModeParams(name)) << '"' << name << '"';
  }
  EXPECT_FALSE(graphicsModeParamsForScreenMode(0));  // the text screen has no layout row
}

// The choice hangs on the screen mode alone: 9 and 12 get the colour list, while 2, 3, 10 and 11
// share the one of only 0 and 7.
TEST(LayerColours, ColourAdaptersGetYellowGreenCyanOthersWhite) {
  const std::array<int, 8> colour = {0, 14, 7, 0, 7, 14, 10, 11};
  const std::array<int, 8> mono = {0, 7, 7, 0, 0, 7, 7, 0};
  EXPECT_EQ(layerColours(12), colour);
  EXPECT_EQ(layerColours(9), colour);
  for (int mode : {2, 3, 10, 11}) EXPECT_EQ(layerColours(mode), mono) << mode;
}

TEST(ShadingTile, RowPatternsDecodeToRedAndLightRedChecks) {
  // Red is 4 and light red 12. Rows a and b are opposites, each used twice running, so the tile is
  // a check of 2 by 2 pixel squares.
  const std::array<std::uint8_t, 8> a = {4, 4, 12, 12, 4, 4, 12, 12};
  const std::array<std::uint8_t, 8> b = {12, 12, 4, 4, 12, 12, 4, 4};
  const ShadingTile expected = {a, a, b, b, a, a, b, b};
  EXPECT_EQ(shadingTile(), expected);
  EXPECT_EQ(graphicsModeParams("VGA")->tile, expected);
}

// Each row has four bytes, worth 1, 2, 4 and 8 in the colour, and the top bit of a byte is the
// leftmost pixel. In row 1 the lowest bit is set in the first two bytes, so pixel 7 gets 1 + 2 =
// 3. In row 2, 0x40 in the fourth byte gives pixel 1 the value 8.
TEST(ShadingTile, ByteKCarriesColourBitTwoToTheKMinusOneLeftmostPixelHighest) {
  std::array<TileRowPattern, 8> rows{};
  rows[0] = {0x80, 0x00, 0x00, 0x00};  // pixel 0: blue
  rows[1] = {0x01, 0x01, 0x00, 0x00};  // pixel 7: blue + green
  rows[2] = {0x00, 0x00, 0x00, 0x40};  // pixel 1: intensity only
  rows[3] = {0xFF, 0xFF, 0xFF, 0xFF};  // all white-bright
  const ShadingTile t = decodeShadingTile(rows);
  EXPECT_EQ(t[0][0], 1);
  EXPECT_EQ(t[0][1], 0);
  EXPECT_EQ(t[1][7], 3);
  EXPECT_EQ(t[1][6], 0);
  EXPECT_EQ(t[2][1], 8);
  for (std::uint8_t px : t[3]) EXPECT_EQ(px, 15);
}

}  // namespace
}  // namespace quorix
