#pragma once
// The emulated screen laid out on a terminal larger than its mode needs.
// In a graphics mode the map picture (the rectangle of picture cells)
// grows, keeping its shape, into the extra rows and columns it can have;
// the text keeps its rows and columns: text beside or above the picture
// stays where it is, text to the right of the picture on its rows moves
// right by the columns the picture grew, and the rows below the picture
// (the key bar) move down by the rows it grew.  The laid-out screen is a
// ScreenView of the terminal's size, its picture scaled to the grown
// rectangle (each pixel the emulated pixel under it), so the pictures are
// made from it as from the emulated screen.  In a terminal of the mode's
// size, in the text modes and without a picture, the screen is as it is.
#include <cstdint>
#include <vector>

#include "platform/terminal/terminal_cells.hpp"

namespace quorix {

// The most cells a grown picture may take (a sixel terminal's largest
// image); none: as many as there is room for.
struct PictureLimit {
  int rows = 0, cols = 0;  // 0: no limit
};

// Where the picture rectangle `rect` of a rows x cols screen goes on a
// terminal of termRows x termCols (at least the screen's): the same top
// left cell, each side scaled by the largest factor that leaves room for
// the text around it and keeps within `limit` (never below its own size).
CellRect grownPicture(const CellRect& rect, int rows, int cols, int termRows, int termCols, PictureLimit limit = {});

class TerminalLayout {
 public:
  // The view laid out on termRows x termCols: `view` itself when nothing
  // grows, else a view into this object's buffers (valid until the next call).
  const ScreenView& layOut(const ScreenView& view, int termRows, int termCols, PictureLimit limit = {});

  // Where an emulated text cell (0-based) lands in the last layout.
  void place(int row, int col, int& termRow, int& termCol) const;

  // Whether the last layout grew the picture, and its rectangle before.
  bool grown() const { return grown_; }
  const CellRect& pictureBefore() const { return from_; }

 private:
  ScreenView laid_;
  CellRect from_, to_;
  bool grown_ = false;
  std::vector<std::uint8_t> pixels_, isText_;
  std::vector<TextCell> cells_;
};

}  // namespace quorix
