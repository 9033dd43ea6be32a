// The emulated screen laid out on a larger terminal: the picture grows by
// one factor into the room it has, the texts keep their rows and columns
// (those below the picture move down, those right of it on its rows move
// right), and a terminal of the mode's size gets the screen as it is.
#include "platform/terminal/terminal_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

// A 10 x 5 screen of 2 x 2 pixel cells: row 0 a heading, rows 1-3 a
// picture in columns 2-5 (its pixels the column number), a label in
// column 0 and a note in column 8 beside it, row 4 the key bar.
struct SmallScreen {
  static constexpr int kRows = 5, kCols = 10, kCell = 2;
  ScreenView view;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(gridSize(kRows * kCell, kCols* kCell), 0);
  std::vector<TextCell> cells = std::vector<TextCell>(gridSize(kRows, kCols));
  std::vector<std::uint8_t> isText = std::vector<std::uint8_t>(gridSize(kRows, kCols), 1);

  SmallScreen() {
    view.mode = 12;
    view.width = kCols * kCell;
    view.height = kRows * kCell;
    view.textRows = kRows;
    view.textCols = kCols;
    view.cellWidth = view.cellHeight = kCell;
    for (int r = 1; r <= 3; ++r) {
      for (int c = 2; c <= 5; ++c) {
        isText[gridIndex(r, c, kCols)] = 0;
        for (int y = 0; y < kCell; ++y)
          for (int x = 0; x < kCell; ++x)
            pixels[gridIndex(r * kCell + y, c * kCell + x, view.width)] = static_cast<std::uint8_t>(c);
      }
    }
    cells[gridIndex(0, 0, kCols)].ch = 'H';
    cells[gridIndex(0, 8, kCols)].ch = 'h';  // the heading's end, right of the picture's columns
    cells[gridIndex(2, 0, kCols)].ch = 'L';
    cells[gridIndex(2, 8, kCols)].ch = 'N';
    cells[gridIndex(4, 0, kCols)].ch = 'K';
    view.cursorRow = 5;
    view.cursorCol = 2;
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
  }
};

char at(const ScreenView& v, int row, int col) {
  return static_cast<char>(v.cells[gridIndex(row, col, v.textCols)].ch);
}

TEST(TerminalLayout, ThePictureGrowsByOneFactorAndTheTextsKeepTheirPlaces) {
  EXPECT_EQ(grownPicture({1, 2, 3, 4}, 5, 10, 5, 10), (CellRect{1, 2, 3, 4}));
  EXPECT_EQ(grownPicture({1, 2, 3, 4}, 5, 10, 8, 30), (CellRect{1, 2, 6, 8})) << "the rows limit it: twice";
  EXPECT_EQ(grownPicture({1, 2, 3, 4}, 5, 10, 30, 12), (CellRect{1, 2, 4, 6})) << "the columns limit it: 1.5 times";
  // VGA's map with its frame (52 x 25 cells) in 160 x 50; in a sixel
  // terminal of 10 x 20 cells, at most 800 pixels wide (80 cells), and with
  // room for no more than 24 rows.
  EXPECT_EQ(grownPicture({4, 24, 25, 52}, 30, 80, 50, 160), (CellRect{4, 24, 45, 93}));
  EXPECT_EQ(grownPicture({4, 24, 25, 52}, 30, 80, 50, 160, {50, 80}), (CellRect{4, 24, 38, 80}));
  EXPECT_EQ(grownPicture({4, 24, 25, 52}, 30, 80, 50, 160, {24, 80}), (CellRect{4, 24, 25, 52})) << "never smaller";

  SmallScreen s;
  TerminalLayout layout;
  EXPECT_EQ(&layout.layOut(s.view, 5, 10), &s.view) << "the mode's own size: as it is";
  s.view.mode = 3;
  EXPECT_EQ(&layout.layOut(s.view, 8, 30), &s.view) << "a text mode: as it is";
  s.view.mode = 12;

  const ScreenView& v = layout.layOut(s.view, 8, 30);  // the picture twice its size: 6 x 8 cells
  ASSERT_EQ(v.textRows, 8);
  ASSERT_EQ(v.textCols, 30);
  EXPECT_EQ(at(v, 0, 0), 'H');
  EXPECT_EQ(at(v, 0, 8), 'h') << "above the picture: not moved";
  EXPECT_EQ(at(v, 2, 0), 'L') << "left of the picture: not moved";
  EXPECT_EQ(at(v, 2, 12), 'N') << "right of it on its rows: moved right by the 4 columns it grew";
  EXPECT_EQ(at(v, 7, 0), 'K') << "below it: moved down by the 3 rows it grew";
  EXPECT_EQ(v.cursorRow, 8);
  EXPECT_EQ(v.cursorCol, 2);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 30; ++c) {
      const bool picture = r >= 1 && r < 7 && c >= 2 && c < 10;
      EXPECT_EQ(v.cellIsText[gridIndex(r, c, 30)] == 0, picture) << r << " " << c;
    }
  }
  // Each grown pixel is the emulated pixel under it: columns 2..5 twice as wide.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(v.pixels[gridIndex(2 * 2 + 1, 2 * 2 + x, v.width)], 2 + x / 4) << x;
}

}  // namespace
}  // namespace quorix
