#include "platform/terminal/terminal_cells.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/grid_index.hpp"
#include "platform/terminal/cp437.hpp"
#include "../two_cell_screen.hpp"

namespace quorix {
namespace {

TEST(Cp437, EveryPrintableCodeComesBackFromItsUnicodeCharacter) {
  for (int ch = 32; ch < 255; ++ch) {
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(ch))), ch) << ch;
  }
}

TEST(Cp437, GlyphsOfTheScreenAndTheirUtf8) {
  struct Case {
    std::uint8_t ch;
    const char* utf8;
  };
  const Case cases[] = {{'A', "A"},           {0x82, "\xC3\xA9"},     {0xC9, "\xE2\x95\x94"},
                        {0xB0, "\xE2\x96\x91"}, {0xF8, "\xC2\xB0"},   {0x18, "\xE2\x86\x91"},
                        {0x00, " "},          {0xFF, " "},            {0x7F, "\xE2\x8C\x82"}};
  for (const Case& c : cases) {
    std::string out;
    appendUtf8(out, cp437ToUnicode(c.ch));
    EXPECT_EQ(out, c.utf8) << int(c.ch);
  }
  EXPECT_EQ(unicodeToCp437(U'\u263A'), -1) << "typing a smiley must not give control code 1";
}

TEST(TerminalColours, NearestOfTheSixteen) {
  struct Case {
    std::uint32_t rgb;
    int colour;
  };
  const Case cases[] = {{0x000000, 0},  {0xFFFFFF, 15}, {0xAAAAAA, 7}, {0xFFFF55, 14}, {0x0000AA, 1},
                        {0xAA5500, 6},  {0xF0F0F0, 15}, {0x101010, 0}, {0x5050FF, 9},  {0xC0C0C0, 7}};
  for (const Case& c : cases) EXPECT_EQ(nearestTerminalColour(c.rgb), c.colour) << std::hex << c.rgb;
}

// Cell 1 text, cell 2 graphics, in the terminal's own colours.
struct TwoCells : test::TwoCellScreen {
  TwoCells() : TwoCellScreen(0, {1, 0}) {
    for (int i = 0; i < 16; ++i) view.palette[i] = kTerminalColours[i];
  }
};

TEST(TerminalCells, TextCellsKeepCharacterColoursAndBlinkOnTheTextScreen) {
  TwoCells s;
  s.cells[0] = {0xCD, 14, 1, true};
  std::vector<TerminalCell> out;
  s.view.mode = 0;
  screenToCells(s.view, out);
  EXPECT_EQ(out[0], (TerminalCell{U'\u2550', 14, 1, true, false}));
  s.view.mode = 9;
  screenToCells(s.view, out);
  EXPECT_FALSE(out[0].blink) << "graphics modes do not blink";
}

TEST(TerminalCells, TheSplitFollowsTheIntactGlyphsNeverTheColours) {
  struct Case {
    const char* what;
    std::uint8_t background;                 // every pixel
    std::vector<std::uint8_t> isText;        // the platform's flags for the two cells
    std::vector<bool> picture;               // what the terminal makes of them
  };
  const Case cases[] = {
      {"text beside a blue picture cell", 1, {1, 0}, {false, true}},
      {"a black picture cell (polar night) stays a picture", 0, {1, 0}, {false, true}},
      {"a black text cell stays text", 0, {1, 1}, {false, false}},
      {"two black picture cells", 0, {0, 0}, {true, true}},
      {"a bright picture cell beside a bright text cell", 15, {0, 1}, {true, false}},
  };
  for (const Case& c : cases) {
    test::TwoCellScreen s(c.background, c.isText);
    std::vector<TerminalCell> out;
    screenToCells(s.view, out);
    ASSERT_EQ(out.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(out[i].picture, c.picture[i]) << c.what << ", cell " << i;
  }
}

TEST(TerminalCells, PictureBoundsCoverEveryPictureCell) {
  // 4 x 3 cells of 8 x 4 pixels; picture cells marked by 0.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> isText;
    CellRect expected;
  };
  const Case cases[] = {
      {"none", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
      {"one cell", {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1}},
      {"a block with a text cell inside", {1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}, {0, 1, 3, 3}},
      {"two corners", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {0, 0, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> pixels(gridSize(12, 32), 0);
    ScreenView view;
    view.width = 32;
    view.height = 12;
    view.textRows = 3;
    view.textCols = 4;
    view.cellWidth = 8;
    view.cellHeight = 4;
    view.pixels = pixels.data();
    view.cellIsText = c.isText.data();
    EXPECT_EQ(pictureBounds(view), c.expected) << c.what;
  }
}

TEST(TerminalCells, TextColoursGoThroughTheModesPalette) {
  // A two-colour mode whose colour 1 is white.
  TwoCells s;
  s.view.palette[1] = 0xFFFFFF;
  s.cells[0] = {'A', 1, 0, false};
  std::vector<TerminalCell> out;
  screenToCells(s.view, out);
  EXPECT_EQ(out[0].fg, 15);
  EXPECT_EQ(out[0].bg, 0);
}

}  // namespace
}  // namespace quorix
