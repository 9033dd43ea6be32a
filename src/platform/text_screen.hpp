#pragma once
// The text layer: 80 columns of cells over the framebuffer, the cursor and
// the current colours.  Printing writes a cell and draws its glyph, with the
// cell's background, into the pixels; a line end on the last row scrolls the
// whole screen up one text row.
//
// Writing the last column leaves the cursor "pending" past it: the next
// character goes to the next row first, and a line end then moves one row
// only.  So an 80-character line takes one row, and a character written at
// the bottom-right corner does not scroll the screen.
#include <string>
#include <string_view>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/framebuffer.hpp"
#include "platform/text_cell.hpp"
#include "platform/screen_modes.hpp"

namespace quorix {

class TextScreen {
 public:
  void reset(const ModeGeometry& g, Framebuffer& fb);

  // Blank every cell in the current colours, pixels to the background, cursor home.
  void clear();
  void locate(int row, int col);  // 1-based, clamped to the screen
  void write(std::string_view text);  // CR, LF or CR LF is a line end
  void newLine();
  void setColours(std::uint8_t fg, std::uint8_t bg, bool blink);
  std::uint8_t foreground() const { return fg_; }
  std::uint8_t background() const { return bg_; }

  int row() const { return row_; }
  int column() const { return pendingWrap_ ? cols_ : col_; }
  int rows() const { return rows_; }
  int columns() const { return cols_; }
  // Steps the cursor one cell back (to the end of the row above from column 1).
  void backOne();

  const TextCell* cells() const { return cells_.data(); }
  const TextCell& cell(int row, int col) const { return cells_[index(row, col)]; }
  // Cells wholly inside the pixel rectangle become blanks of the graphics
  // (the rectangle was cleared): no longer text, even where they stay black.
  void forgetCellsInside(int x1, int y1, int x2, int y2);

 private:
  std::size_t index(int row, int col) const { return gridIndex(row - 1, col - 1, cols_); }
  void putChar(std::uint8_t ch);
  void drawCell(int row, int col);
  void scroll();

  const ModeGeometry* g_ = nullptr;
  Framebuffer* fb_ = nullptr;
  int rows_ = 25, cols_ = 80;
  int row_ = 1, col_ = 1;
  bool pendingWrap_ = false;
  bool lastWasCr_ = false;
  std::uint8_t fg_ = 7, bg_ = 0;
  bool blink_ = false;
  std::vector<TextCell> cells_;
};

}  // namespace quorix
