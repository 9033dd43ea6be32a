/*
 * Keeps the pixels and the per-cell text flags in step while the screen is sized, scrolled and
 * cleared. reset must come first, because both buffers start empty and the rest index by its
 * sizes. Cells emptied by a scroll or a fill count as intact text again.
 */
#include "platform/framebuffer.hpp"

#include <algorithm>
#include <cstring>

namespace quorix {

void Framebuffer::reset(const ModeGeometry& g) {
  width_ = g.width;
  height_ = g.height;
  cellWidth_ = g.cellWidth;
  cellHeight_ = g.cellHeight;
  cols_ = g.textCols;
  rows_ = g.textRows;
  pixels_.assign(gridSize(height_, width_), 0);
  // Text rows may reach past the last pixel row (mode 3): the cell grid
  // covers every text row all the same.
  cellIsText_.assign(gridSize(rows_ + 1, cols_), 1);
}

// Nothing is clipped, so the span must lie on the screen. With 8-pixel cells, x 6 to 17 clears
// columns 0 to 2.
void Framebuffer::touchSpan(int y, int x1, int x2) {
  for (int c = x1 / cellWidth_; c <= x2 / cellWidth_; ++c) cellIsText_[gridIndex(y / cellHeight_, c, cols_)] = 0;
}

void Framebuffer::scrollUp(int lines, std::uint8_t fill) {
  lines = std::clamp(lines, 0, height_);
  const std::size_t keep = gridSize(height_ - lines, width_);
  std::memmove(pixels_.data(), pixels_.data() + gridSize(lines, width_), keep);
  std::memset(pixels_.data() + keep, fill, pixels_.size() - keep);
  // Flags move by whole cell rows: 16 lines in 8-pixel cells shift them by two.
  const int cellRows = lines / cellHeight_;
  const std::size_t cellKeep = cellIsText_.size() - gridSize(cellRows, cols_);
  std::memmove(cellIsText_.data(), cellIsText_.data() + gridSize(cellRows, cols_), cellKeep);
  std::memset(cellIsText_.data() + cellKeep, 1, cellIsText_.size() - cellKeep);
}

void Framebuffer::fill(std::uint8_t c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  std::fill(cellIsText_.begin(), cellIsText_.end(), 1);
}

}  // namespace quorix
