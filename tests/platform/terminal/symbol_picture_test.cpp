#include "platform/terminal/symbol_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

const std::uint32_t kEga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
const float kEven[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// One 8 x 16 cell, filled by a function of (x, y).
template <typename F>
std::vector<std::uint8_t> cell(F colourAt) {
  std::vector<std::uint8_t> px(gridSize(16, 8));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) px[gridIndex(y, x, 8)] = static_cast<std::uint8_t>(colourAt(x, y));
  return px;
}

TEST(CellColours, FillLineAndTexture) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> pixels;
    CellColours expected;
  };
  const Case cases[] = {
      {"one colour", cell([](int, int) { return 1; }), {1, 1, false}},
      {"a one-pixel line through the sea", cell([](int, int y) { return y == 5 ? 6 : 1; }), {6, 1, false}},
      {"a dot of three pixels does not count", cell([](int x, int y) { return y == 5 && x < 3 ? 14 : 1; }),
       {1, 1, false}},
      {"the coast: sea, land and the coastline", cell([](int x, int) { return x < 4 ? 1 : x == 4 ? 14 : 0; }),
       {0, 1, false}},
      {"a checker tile of two reds is a texture", cell([](int x, int y) { return (x + y) % 2 ? 12 : 4; }),
       {12, 4, true}},
      {"half and half in two blocks is no texture", cell([](int x, int) { return x < 4 ? 12 : 4; }), {12, 4, false}},
  };
  for (const Case& c : cases) {
    const CellColours got = cellColours(c.pixels.data(), 8, 8, 16, kEven);
    EXPECT_EQ(got.fg, c.expected.fg) << c.what;
    EXPECT_EQ(got.bg, c.expected.bg) << c.what;
    EXPECT_EQ(got.texture, c.expected.texture) << c.what;
  }
}

TEST(CellColours, AColourRareInThePictureWinsOverACommonOne) {
  // Sea with land (black, 24 pixels) and a path (magenta, 16 pixels):
  // counted alone the land wins; with the path rare in the whole picture it does.
  const auto px = cell([](int x, int y) { return y >= 13 ? 0 : x == 3 ? 13 : 1; });
  EXPECT_EQ(cellColours(px.data(), 8, 8, 16, kEven).fg, 0);
  float weight[16];
  for (float& w : weight) w = 1.0f;
  weight[13] = 10.0f;
  EXPECT_EQ(cellColours(px.data(), 8, 8, 16, weight).fg, 13);
}

// A screen of `cols` x 1 cells of 8 x 16 pixels, every cell a picture cell.
struct Strip {
  explicit Strip(int cols) : pixels(static_cast<std::size_t>(cols) * 8 * 16, 1), isText(static_cast<std::size_t>(cols), 0) {
    view.width = cols * 8;
    view.height = 16;
    view.textRows = 1;
    view.textCols = cols;
    view.pixels = pixels.data();
    view.cellIsText = isText.data();
    for (int i = 0; i < 16; ++i) view.palette[i] = kEga[i];
  }
  void set(int x, int y, std::uint8_t c) { pixels[gridIndex(y, x, view.width)] = c; }
  std::vector<TerminalCell> draw(bool sextants = false) {
    std::vector<TerminalCell> cells;
    screenToCells(view, cells);
    SymbolPicture picture(sextants, true);
    picture.draw(view, pictureBounds(view), cells);
    return cells;
  }
  ScreenView view;
  std::vector<std::uint8_t> pixels, isText;
};

TEST(SymbolPicture, FillsAndHalvesInTheirOwnColours) {
  Strip s(3);
  // Cell 0: sea.  Cell 1: yellow above, sea below.  Cell 2: black land (polar night).
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) s.set(x, y, y < 8 ? 14 : 1);
    for (int x = 16; x < 24; ++x) s.set(x, y, 0);
  }
  const std::vector<TerminalCell> cells = s.draw();
  EXPECT_EQ(cells[0], (TerminalCell{U' ', 1, 1, false, true}));
  const bool upper = cells[1].ch == U'\u2580' && cells[1].fg == 14 && cells[1].bg == 1;
  const bool lower = cells[1].ch == U'\u2584' && cells[1].fg == 1 && cells[1].bg == 14;
  EXPECT_TRUE(upper || lower) << std::hex << static_cast<int>(cells[1].ch) << " " << int(cells[1].fg) << "/"
                              << int(cells[1].bg);
  EXPECT_EQ(cells[2], (TerminalCell{U' ', 0, 0, false, true})) << "black land is drawn, not left as text";
}

TEST(SymbolPicture, OnePixelLinesStayVisibleInTheirColour) {
  struct Case {
    const char* what;
    int x, y;  // a vertical line at x (y < 0), or a horizontal one at y
  };
  const Case cases[] = {{"horizontal, near the top", -1, 2},  {"horizontal, middle", -1, 7},
                        {"horizontal, at the bottom", -1, 15}, {"vertical, left edge", 0, -1},
                        {"vertical, off the middle", 2, -1},   {"vertical, middle", 4, -1}};
  for (const Case& c : cases) {
    for (const bool sextants : {false, true}) {
      Strip s(1);
      for (int i = 0; i < 16; ++i) {
        if (c.y >= 0 && i < 8) s.set(i, c.y, 6);
        if (c.x >= 0) s.set(c.x, i, 6);
      }
      const TerminalCell got = s.draw(sextants)[0];
      EXPECT_NE(got.ch, U' ') << c.what;
      EXPECT_NE(got.ch, U'\u2588') << c.what;
      EXPECT_TRUE((got.fg == 6 && got.bg == 1) || (got.fg == 1 && got.bg == 6))
          << c.what << ": " << int(got.fg) << "/" << int(got.bg);
    }
  }
}

TEST(SymbolPicture, ACoastCellShowsLandAgainstSeaAndBordersInsideTheLandAreLeftOut) {
  // Cells 0-2 sea (a short path in cell 0), cell 3 the coast: sea, the
  // coastline, land; cell 4 land with a border through it, cell 5 land.
  Strip s(6);
  for (int y = 0; y < 16; ++y) {
    for (int x = 24; x < 48; ++x) s.set(x, y, x < 28 ? 1 : x == 28 ? 14 : 0);
    s.set(34, y, 11);
  }
  for (int x = 1; x < 7; ++x) s.set(x, 3, 13);
  const std::vector<TerminalCell> cells = s.draw();
  EXPECT_EQ(cells[0].fg, 13) << "the path shows";
  const bool landAgainstSea = (cells[3].fg == 0 && cells[3].bg == 1) || (cells[3].fg == 1 && cells[3].bg == 0);
  EXPECT_TRUE(landAgainstSea) << int(cells[3].fg) << "/" << int(cells[3].bg);
  EXPECT_NE(cells[3].ch, U' ');
  EXPECT_EQ(cells[4], (TerminalCell{U' ', 0, 0, false, true})) << "the border is drawn as the land";
  EXPECT_EQ(cells[5], (TerminalCell{U' ', 0, 0, false, true}));
}

TEST(SymbolPicture, ALineOverATileIsDrawnOnTheTilesColour) {
  // A tile of two reds in 2 x 2 checks over three cells, a grid line through the middle one.
  Strip s(3);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) s.set(x, y, ((x / 2 + y / 2) % 2) ? 12 : 4);
  for (int x = 8; x < 16; ++x) s.set(x, 7, 6);
  const std::vector<TerminalCell> cells = s.draw();
  EXPECT_EQ(cells[0], (TerminalCell{U'\u2592', 12, 4, false, true}));
  EXPECT_EQ(cells[1].fg, 6);
  EXPECT_EQ(cells[1].bg, 4);
  EXPECT_NE(cells[1].ch, U' ');
}

TEST(SymbolPicture, TilesBecomeTheMediumShadeAndTextCellsAreLeftAlone) {
  Strip s(2);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) s.set(x, y, (x + y) % 2 ? 12 : 4);
  s.isText[1] = 1;
  std::vector<TerminalCell> cells;
  screenToCells(s.view, cells);
  cells[1] = {U'A', 14, 0, false, false};
  SymbolPicture picture(false, true);
  picture.draw(s.view, {0, 0, 1, 2}, cells);
  EXPECT_EQ(cells[0].ch, U'\u2592');
  EXPECT_EQ(cells[1], (TerminalCell{U'A', 14, 0, false, false}));
}

TEST(SymbolPicture, WithoutUnicodeEveryCellIsABlankInItsFill) {
  Strip s(1);
  for (int x = 0; x < 8; ++x) s.set(x, 3, 14);
  std::vector<TerminalCell> cells;
  screenToCells(s.view, cells);
  SymbolPicture picture(false, false);
  picture.draw(s.view, pictureBounds(s.view), cells);
  EXPECT_EQ(cells[0], (TerminalCell{U' ', 1, 1, false, true}));
}

}  // namespace
}  // namespace quorix
