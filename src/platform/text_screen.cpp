/*
 * Keeps a grid of text cells and paints each written character into the framebuffer at once,
 * marking that cell as text there. Rows and columns count from 1 here but from 0 in the
 * framebuffer's text marks. reset must come first, because the other methods work through the
 * geometry and framebuffer pointers it stores; both objects must outlive that use.
 */
#include "platform/text_screen.hpp"

#include <algorithm>

#include "platform/font.hpp"

namespace quorix {

void TextScreen::reset(const ModeGeometry& g, Framebuffer& fb) {
  g_ = &g;
  fb_ = &fb;
  rows_ = g.textRows;
  cols_ = g.textCols;
  fg_ = g.defaultForeground;
  bg_ = 0;
  blink_ = false;
  cells_.assign(gridSize(rows_, cols_), TextCell{' ', fg_, bg_, false});
  row_ = col_ = 1;
  pendingWrap_ = lastWasCr_ = false;
}

void TextScreen::clear() {
  for (auto& c : cells_) c = TextCell{' ', fg_, bg_, false};
  fb_->fill(bg_);
  row_ = col_ = 1;
  pendingWrap_ = lastWasCr_ = false;
}

void TextScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, cols_);
  pendingWrap_ = lastWasCr_ = false;
}

void TextScreen::setColours(std::uint8_t fg, std::uint8_t bg, bool blink) {
  fg_ = fg;
  bg_ = bg;
  blink_ = blink;
}

// CR LF makes one new line, and so does either byte alone. The CR is remembered between calls, so
// a pair split over two writes still counts once.
void TextScreen::write(std::string_view text) {
  for (char c : text) {
    const auto ch = static_cast<std::uint8_t>(c);
    if (ch == '\r') {
      newLine();
      lastWasCr_ = true;
      continue;
    }
    if (ch == '\n') {
      if (!lastWasCr_) newLine();
      lastWasCr_ = false;
      continue;
    }
    lastWasCr_ = false;
    putChar(ch);
  }
}

void TextScreen::putChar(std::uint8_t ch) {
  if (pendingWrap_) {
    pendingWrap_ = false;
    col_ = 1;
    if (row_ == rows_) scroll(); else ++row_;
  }
  cells_[index(row_, col_)] = TextCell{ch, fg_, bg_, blink_};
  drawCell(row_, col_);
  // After the last column the cursor stays put and the wrap waits for the next character. A full
  // line at the bottom therefore does not scroll by itself, and a line end after it moves down one
  // row, not two.
  if (col_ == cols_) pendingWrap_ = true; else ++col_;
}

void TextScreen::newLine() {
  pendingWrap_ = false;
  col_ = 1;
  if (row_ == rows_) scroll(); else ++row_;
}

// Moves the cursor without erasing; at row 1, column 1 it stays.
void TextScreen::backOne() {
  if (pendingWrap_) {
    pendingWrap_ = false;
    return;  // the cursor stands on the last column again
  }
  if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = cols_;
  }
}

void TextScreen::drawCell(int row, int col) {
  const TextCell& cell = cells_[index(row, col)];
  const int cw = g_->cellWidth, ch = g_->cellHeight;
  const int x0 = (col - 1) * cw, y0 = (row - 1) * ch;
  for (int r = 0; r < ch; ++r) {
    const int y = y0 + r;
    if (y >= fb_->height()) break;
    const std::uint16_t bits = glyphRowBits(cell.ch, r, cw, ch);
    std::uint8_t* line = fb_->row(y) + x0;
    // The highest of the cw bits is the leftmost pixel: with cw 8, k = 0 tests bit 7.
    for (int k = 0; k < cw; ++k) line[k] = (bits >> (cw - 1 - k)) & 1 ? cell.fg : cell.bg;
  }
  fb_->setCellIsText(row - 1, col - 1, true);
}

// The cursor does not move, so callers on the last row go on writing in the freshly blanked one.
void TextScreen::scroll() {
  std::move(cells_.begin() + cols_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - cols_, cells_.end(), TextCell{' ', fg_, bg_, false});
  fb_->scrollUp(g_->cellHeight, bg_);
}

void TextScreen::forgetCellsInside(int x1, int y1, int x2, int y2) {
  const int cw = g_->cellWidth, ch = g_->cellHeight;
  for (int r = 1; r <= rows_; ++r) {
    // The last row may reach below the framebuffer, so its bottom is taken at the real height.
    const int top = (r - 1) * ch, bottom = std::min(r * ch, fb_->height()) - 1;
    if (top < y1 || bottom > y2) continue;
    for (int c = 1; c <= cols_; ++c) {
      const int left = (c - 1) * cw, right = c * cw - 1;
      // Only cells wholly inside are forgotten, corners included: with cells 8 wide, x1 = 4 and x2
      // = 23 take columns 2 and 3 but leave column 1.
      if (left < x1 || right > x2) continue;
      cells_[index(r, c)] = TextCell{' ', fg_, 0, false};
      // The cleared rectangle is graphics from now on, whatever is drawn
      // into it or left black there.
      fb_->setCellIsText(r - 1, c - 1, false);
    }
  }
}

}  // namespace quorix
