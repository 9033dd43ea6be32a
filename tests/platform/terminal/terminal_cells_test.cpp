#include "platform/terminal/terminal_cells.hpp"

#include <gtest/gtest.h>

#include <vector>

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
  void fillGraphics(int row, std::uint8_t colour) {
    for (int x = 8; x < 16; ++x) pixels[row * 16 + x] = colour;
  }
  TerminalCell graphicsCell() {
    std::vector<TerminalCell> out;
    screenToCells(view, out);
    return out.at(1);
  }
};

TEST(TerminalCells, TextCellsKeepCharacterColoursAndBlinkOnTheTextScreen) {
  TwoCells s;
  s.cells[0] = {0xCD, 14, 1, true};
  std::vector<TerminalCell> out;
  s.view.mode = 0;
  screenToCells(s.view, out);
  EXPECT_EQ(out[0], (TerminalCell{U'\u2550', 14, 1, true}));
  s.view.mode = 9;
  screenToCells(s.view, out);
  EXPECT_FALSE(out[0].blink) << "graphics modes do not blink";
}

TEST(TerminalCells, GraphicsCellsAreHalfBlocksOfTheirPixels) {
  struct Case {
    const char* what;
    std::uint8_t rows[4];
    TerminalCell expected;
  };
  const Case cases[] = {
      {"upper yellow, lower blue", {14, 14, 1, 1}, {kUpperHalfBlock, 14, 1, false}},
      {"one colour: a blank in it", {4, 4, 4, 4}, {U' ', 4, 4, false}},
      {"a line one pixel high on black still shows", {0, 14, 0, 0}, {kUpperHalfBlock, 14, 0, false}},
  };
  for (const Case& c : cases) {
    TwoCells s;
    for (int r = 0; r < 4; ++r) s.fillGraphics(r, c.rows[r]);
    EXPECT_EQ(s.graphicsCell(), c.expected) << c.what;
  }
}

TEST(TerminalCells, AOnePixelDotOnBlackIsTooSmallToShow) {
  TwoCells s;
  s.pixels[0 * 16 + 9] = 14;
  EXPECT_EQ(s.graphicsCell(), (TerminalCell{U' ', 0, 0, false}));
}

TEST(TerminalCells, BlockColourIsTheRarestThatCoversAnEighth) {
  const int identity[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  struct Run {
    std::uint8_t colour;
    int pixels;
  };
  struct Case {
    const char* what;
    std::vector<Run> runs;  // an 8 x 4 block (32 pixels, an eighth is 4), filled in order
    int expected;
  };
  const Case cases[] = {
      {"a line through the sea", {{1, 28}, {14, 4}}, 14},
      {"a speck smaller than an eighth", {{1, 29}, {14, 3}}, 1},
      {"the coast: land, sea and the coastline between", {{0, 14}, {1, 14}, {14, 4}}, 14},
      {"one colour", {{2, 32}}, 2},
      {"a tie goes to the higher colour number (the tile's two reds)", {{12, 16}, {4, 16}}, 12},
      {"many colours, none an eighth: the most frequent", {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3},
                                                           {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 2}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> block;
    for (const Run& r : c.runs) block.insert(block.end(), static_cast<std::size_t>(r.pixels), r.colour);
    ASSERT_EQ(block.size(), 32u) << c.what;
    EXPECT_EQ(blockColour(block.data(), 8, 8, 4, identity), c.expected) << c.what;
  }
}

TEST(TerminalCells, ColoursGoThroughTheModesPalette) {
  // A two-colour mode whose colour 1 is white.
  TwoCells s;
  s.view.palette[1] = 0xFFFFFF;
  for (int r = 0; r < 4; ++r) s.fillGraphics(r, 1);
  s.cells[0] = {'A', 1, 0, false};
  std::vector<TerminalCell> out;
  screenToCells(s.view, out);
  EXPECT_EQ(out[0].fg, 15);
  EXPECT_EQ(out[1].bg, 15);
}

}  // namespace
}  // namespace quorix
