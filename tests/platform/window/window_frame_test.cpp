/*
 * Checks how a screen becomes the 32-bit picture for the window: palette colours, blinking
 * characters, the cursor underline and the timing of both blinks. TinyScreen fills a view of 16 x
 * 4 pixels, and its compose() passes that view through takeSnapshot() and then composeFrame(). A
 * test changes the view, the cells or isText before it composes, because each compose() takes a
 * new snapshot. The timing is tested without pixels, on plain millisecond values.
 */
#include "platform/window/window_frame.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../two_cell_screen.hpp"
#include "core/grid_index.hpp"

namespace quorix {
namespace {

// A two-cell text screen of 8 x 4 cells: character pixels in the left column
// of each cell, the rest background.
struct TinyScreen : test::TwoCellScreen {
  explicit TinyScreen(int mode) : TwoCellScreen(4, {1, 1}) {
    view.mode = mode;
    // Entry i is the grey with i in all three channels, so the output tells which index was used:
    // 14 gives 0x0E0E0E.
    for (int i = 0; i < 16; ++i) view.palette[i] = 0x010101u * static_cast<std::uint32_t>(i);
    cells[0] = {'A', 15, 4, true};
    cells[1] = {'B', 14, 4, true};
    for (int y = 0; y < 4; ++y) {
      pixels[gridIndex(y, 0, 16)] = 15;
      pixels[gridIndex(y, 8, 16)] = 14;
    }
  }

  std::vector<std::uint32_t> compose(BlinkPhase phase) {
    FrameSnapshot frame;
    takeSnapshot(view, frame);
    // The buffer starts at 0, which no rgb() value equals because of its alpha byte, so a checked
    // pixel left unwritten fails.
    std::vector<std::uint32_t> out(gridSize(4, 16), 0);
    composeFrame(frame, phase, out.data(), 16);
    return out;
  }
};

constexpr std::uint32_t rgb(int colour) { return 0xFF000000u | (0x010101u * static_cast<std::uint32_t>(colour)); }

TEST(WindowFrame, PaletteColoursTheScreen) {
  TinyScreen s(0);
  const auto out = s.compose({true, true});
  EXPECT_EQ(out[0], rgb(15));
  EXPECT_EQ(out[1], rgb(4));
  EXPECT_EQ(out[8], rgb(14));
}

TEST(WindowFrame, BlinkingTextHidesOnlyIntactTextCellsOfTheTextScreen) {
  struct Case {
    const char* what;
    int mode;
    bool secondCellIsText;
    std::uint32_t firstCellHidden, secondCellHidden;
  };
  const Case cases[] = {
      {"text screen: both cells blank to the background", 0, true, rgb(4), rgb(4)},
      {"a cell drawn over keeps its pixels", 0, false, rgb(4), rgb(14)},
      {"graphics modes do not blink", 9, true, rgb(15), rgb(14)},
  };
  for (const Case& c : cases) {
    TinyScreen s(c.mode);
    s.isText[1] = c.secondCellIsText ? 1 : 0;
    const auto shown = s.compose({true, false});
    const auto hidden = s.compose({false, false});
    EXPECT_EQ(shown[0], rgb(15)) << c.what;
    EXPECT_EQ(hidden[0], c.firstCellHidden) << c.what;
    EXPECT_EQ(hidden[8], c.secondCellHidden) << c.what;
  }
}

TEST(WindowFrame, CursorIsAnUnderlineInTheColourOfTheTextUnderIt) {
  TinyScreen s(9);
  s.view.cursorVisible = true;
  // Row and column count from 1: this is the second cell, pixel columns 8 to 15. Column 12 keeps
  // clear of its character pixels in column 8.
  s.view.cursorRow = 1;
  s.view.cursorCol = 2;
  auto out = s.compose({true, true});
  // 4-line cells: the two bottom lines of cell 2 take its foreground 14.
  EXPECT_EQ(out[1 * 16 + 12], rgb(4));
  EXPECT_EQ(out[2 * 16 + 12], rgb(14));
  EXPECT_EQ(out[3 * 16 + 12], rgb(14));
  EXPECT_EQ(out[3 * 16 + 4], rgb(4)) << "cell 1 has no cursor";
  EXPECT_EQ(s.compose({true, false})[3 * 16 + 12], rgb(4)) << "blinked off";

  s.cells[1] = {' ', 4, 4, false};  // a blank where fore- and background agree
  out = s.compose({true, true});
  EXPECT_EQ(out[3 * 16 + 12], rgb(7));
}

TEST(WindowFrame, CursorOutsideTheTextGridIsNotDrawn) {
  TinyScreen s(0);
  s.view.cursorVisible = true;
  s.view.cursorRow = 2;  // beyond the single row
  s.view.cursorCol = 1;
  FrameSnapshot frame;
  takeSnapshot(s.view, frame);
  EXPECT_FALSE(frame.cursorVisible);
}

TEST(WindowFrame, BlinkPhasesFollowTheVgaRates) {
  struct Case {
    std::uint64_t ms;
    bool characters, cursor;
    int toNext;
  };
  // The values fit a cursor that flips every 114 ms and characters that flip every 228 ms. At 200
  // ms the next change is at 228, so 28 remain; at 458 it is at 570, so 112 remain.
  const Case cases[] = {
      {0, true, true, 114}, {113, true, true, 1}, {114, true, false, 114},
      {200, true, false, 28}, {229, false, true, 113}, {458, true, true, 112},
  };
  for (const Case& c : cases) {
    const BlinkPhase p = blinkPhaseAt(c.ms);
    EXPECT_EQ(p.charactersShown, c.characters) << c.ms;
    EXPECT_EQ(p.cursorShown, c.cursor) << c.ms;
    EXPECT_EQ(millisecondsToNextBlink(c.ms), c.toNext) << c.ms;
  }
}

}  // namespace
}  // namespace quorix
