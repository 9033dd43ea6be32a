// The text layer: printing, wrapping, scrolling, colours by mode, and the
// glyphs drawn into the pixels.
#include <gtest/gtest.h>

#include "platform/font.hpp"
#include "platform_session.hpp"

namespace quorix::test {
namespace {

TEST(TextScreen, PrintsAtTheCursorAndEndsLines) {
  Session s;
  s.p().locate(3, 10);
  s.p().print("AB");
  s.p().printLine("C");
  s.p().print("D");
  EXPECT_EQ(s.row(3), "         ABC");
  EXPECT_EQ(s.row(4), "D");
  EXPECT_EQ(s.p().cursorRow(), 4);
  EXPECT_EQ(s.p().cursorColumn(), 2);
}

TEST(TextScreen, EightyCharacterLineTakesOneRowAndBottomCornerDoesNotScroll) {
  Session s;
  s.p().printLine(std::string(80, 'x'));
  s.p().print("y");
  EXPECT_EQ(s.row(1), std::string(80, 'x'));
  EXPECT_EQ(s.row(2), "y");
  // Writing the very last cell leaves the screen where it is.
  s.p().locate(25, 80);
  s.p().print("z");
  EXPECT_EQ(s.row(1), std::string(80, 'x'));
  EXPECT_EQ(s.row(25), std::string(79, ' ') + "z");
  // The next character wraps, and only then does the screen scroll.
  s.p().print("w");
  EXPECT_EQ(s.row(1), "y");
  EXPECT_EQ(s.row(25), "w");
}

TEST(TextScreen, LineEndOnLastRowScrollsTextAndPixels) {
  Session s;
  ASSERT_TRUE(s.p().enterMode(12));
  s.p().locate(1, 1);
  s.p().print("top");
  s.p().locate(2, 1);
  s.p().print("second");
  s.p().setWindow(0, 0, 639, 479);
  s.p().line(0, 479 - 40, 639, 479 - 40, 15);  // pixel row 40, inside text row 3
  s.p().locate(30, 1);
  s.p().printLine("last");
  EXPECT_EQ(s.row(1), "second");
  EXPECT_EQ(s.row(29), "last");
  EXPECT_EQ(s.row(30), "");
  const ScreenView v = s.p().screenView();
  EXPECT_EQ(v.pixels[24 * 640 + 5], 15) << "the line moved up one 16-pixel row";
  EXPECT_EQ(v.pixels[40 * 640 + 5], 0);
}

TEST(TextScreen, LineEndsInsidePrintedText) {
  Session s;
  s.p().print("a\r\nb\rc\nd");
  EXPECT_EQ(s.row(1), "a");
  EXPECT_EQ(s.row(2), "b");
  EXPECT_EQ(s.row(3), "c");
  EXPECT_EQ(s.row(4), "d");
}

TEST(TextScreen, GlyphIsDrawnWithItsCellColours) {
  Session s;
  ASSERT_TRUE(s.p().enterMode(9));
  s.p().setTextColour(14, 1);
  s.p().locate(2, 3);
  s.p().print("A");
  const ScreenView v = s.p().screenView();
  const int x0 = 2 * 8, y0 = 14;
  for (int r = 0; r < 14; ++r) {
    const std::uint16_t bits = glyphRowBits('A', r, 8, 14);
    for (int k = 0; k < 8; ++k)
      ASSERT_EQ(v.pixels[(y0 + r) * 640 + x0 + k], (bits >> (7 - k)) & 1 ? 14 : 1) << r << "," << k;
  }
  EXPECT_EQ(v.cells[80 + 2].ch, 'A');
  EXPECT_EQ(v.cellIsText[80 + 2], 1);
}

TEST(TextScreen, DrawingOverACellMarksItNoLongerText) {
  Session s;
  ASSERT_TRUE(s.p().enterMode(12));
  s.p().locate(1, 1);
  s.p().print("AB");
  s.p().setWindow(0, 0, 639, 479);
  s.p().line(3, 479 - 3, 3, 479 - 3, 15);  // one pixel in cell (1, 1)
  const ScreenView v = s.p().screenView();
  EXPECT_EQ(v.cellIsText[0], 0);
  EXPECT_EQ(v.cellIsText[1], 1);
  EXPECT_EQ(v.cells[0].ch, 'A') << "the text layer still holds the character";
}

TEST(TextScreen, AClearedViewportIsGraphicsEvenWhereNothingIsDrawn) {
  // The map's viewport: cleared to black, then drawn only in part (a polar
  // night stays black).  Its cells are graphics all the same; text printed
  // there afterwards is text again.
  Session s;
  ASSERT_TRUE(s.p().enterMode(12));
  s.p().locate(10, 30);
  s.p().print("label");
  s.p().setViewport(200, 79, 600, 459, 14);
  s.p().clearViewport();
  ScreenView v = s.p().screenView();
  EXPECT_EQ(v.cellIsText[9 * 80 + 29], 0) << "a black cell of the cleared viewport";
  EXPECT_EQ(v.cellIsText[9 * 80 + 0], 1) << "outside the viewport";
  s.p().locate(12, 30);
  s.p().print("X");
  v = s.p().screenView();
  EXPECT_EQ(v.cellIsText[11 * 80 + 29], 1);
}

struct ColourCase {
  int mode;
  int fg, bg;
  int wantFg, wantBg;
  bool wantBlink;
};

class SetTextColourByMode : public testing::TestWithParam<ColourCase> {};

TEST_P(SetTextColourByMode, FollowsTheModeRule) {
  const ColourCase c = GetParam();
  Session s;
  ASSERT_TRUE(s.p().enterMode(c.mode));
  s.p().setTextColour(c.fg, c.bg);
  s.p().print("x");
  const TextCell cell = s.p().screenView().cells[0];
  EXPECT_EQ(cell.fg, c.wantFg);
  EXPECT_EQ(cell.bg, c.wantBg);
  EXPECT_EQ(cell.blink, c.wantBlink);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SetTextColourByMode,
    testing::Values(ColourCase{0, 14, 1, 14, 1, false},   // text: both
                    ColourCase{0, 30, 0, 14, 0, true},    // 16..31 blink
                    ColourCase{9, 14, 1, 14, 1, false},   // EGA: both
                    ColourCase{12, 14, 1, 14, 0, false},  // VGA: foreground only
                    ColourCase{2, 14, 1, 1, 0, false},    // CGA: nothing changes (default 1)
                    ColourCase{3, 0, 1, 1, 0, false},     // HERC: nothing
                    ColourCase{10, 14, 1, 3, 0, false},   // mono: nothing (default 3)
                    ColourCase{11, 14, 1, 1, 0, false})); // MCGA: nothing

struct ModeCase {
  int mode, width, height, rows, cellW, cellH;
};

class ModeGeometryTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeGeometryTest, SizesAndTextGrid) {
  const ModeCase c = GetParam();
  Session s;
  ASSERT_TRUE(s.p().enterMode(c.mode));
  const ScreenView v = s.p().screenView();
  EXPECT_EQ(v.width, c.width);
  EXPECT_EQ(v.height, c.height);
  EXPECT_EQ(s.p().textRows(), c.rows);
  EXPECT_EQ(v.textCols, 80);
  EXPECT_EQ(v.cellWidth, c.cellW);
  EXPECT_EQ(v.cellHeight, c.cellH);
  EXPECT_EQ(v.cellWidth * 80, c.width) << "cells fill the screen's width";
  // The bottom row can be printed on (mode 3 cuts its two lowest lines).
  s.p().locate(c.rows, 80);
  s.p().print("#");
  EXPECT_EQ(s.row(c.rows), std::string(79, ' ') + "#");
}

INSTANTIATE_TEST_SUITE_P(All, ModeGeometryTest,
                         testing::Values(ModeCase{0, 640, 400, 25, 8, 16}, ModeCase{2, 640, 200, 25, 8, 8},
                                         ModeCase{3, 720, 348, 25, 9, 14}, ModeCase{9, 640, 350, 25, 8, 14},
                                         ModeCase{10, 640, 350, 25, 8, 14}, ModeCase{11, 640, 480, 30, 8, 16},
                                         ModeCase{12, 640, 480, 30, 8, 16}));

TEST(TextScreen, UnknownOrRefusedModeIsReportedAndChangesNothing) {
  Session s("", "06-21-1991 12:00:00", {3, 10});
  s.p().print("kept");
  EXPECT_FALSE(s.p().enterMode(3));
  EXPECT_FALSE(s.p().enterMode(7));
  EXPECT_EQ(s.p().screenMode(), 0);
  EXPECT_EQ(s.row(1), "kept");
  EXPECT_TRUE(s.p().enterMode(9));
}

TEST(TextScreen, NineDotCellsJoinLineDrawingOnly) {
  // The ninth column repeats the eighth for box-drawing bytes, blank otherwise.
  const std::uint8_t horizontal = 0xC4;  // a line through the cell
  bool joined = false;
  for (int r = 0; r < 14; ++r) joined = joined || (glyphRowBits(horizontal, r, 9, 14) & 1);
  EXPECT_TRUE(joined);
  for (int r = 0; r < 14; ++r) EXPECT_EQ(glyphRowBits('H', r, 9, 14) & 1, 0);
}

}  // namespace
}  // namespace quorix::test
