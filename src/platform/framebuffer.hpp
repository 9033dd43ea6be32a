#pragma once
// The palette-indexed pixels of the current mode, with a note per text cell
// of whether its glyph is still intact (nothing drawn over it since the
// text was printed): the terminal backend shows intact cells as text.
#include <cstdint>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/screen_modes.hpp"

namespace quorix {

class Framebuffer {
 public:
  void reset(const ModeGeometry& g);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  // Graphics drawing: the cell under the pixel stops being intact text.
  void plot(int x, int y, std::uint8_t c) {
    pixels_[index(x, y)] = c;
    cellIsText_[cellIndex(x, y)] = 0;
  }
  // Marks the cells under pixels x1..x2 of row y as drawn over.
  void touchSpan(int y, int x1, int x2);
  std::uint8_t* row(int y) { return pixels_.data() + index(0, y); }
  const std::uint8_t* row(int y) const { return pixels_.data() + index(0, y); }

  const std::uint8_t* pixels() const { return pixels_.data(); }
  const std::uint8_t* cellIsText() const { return cellIsText_.data(); }
  void setCellIsText(int row0, int col0, bool intact) { cellIsText_[gridIndex(row0, col0, cols_)] = intact ? 1 : 0; }
  bool cellIntact(int row0, int col0) const { return cellIsText_[gridIndex(row0, col0, cols_)] != 0; }

  // Text text rows move up by one cell height; the freed bottom is filled.
  void scrollUp(int lines, std::uint8_t fill);
  void fill(std::uint8_t c);

 private:
  std::size_t index(int x, int y) const { return gridIndex(y, x, width_); }
  std::size_t cellIndex(int x, int y) const { return gridIndex(y / cellHeight_, x / cellWidth_, cols_); }

  int width_ = 0, height_ = 0, cellWidth_ = 8, cellHeight_ = 16, cols_ = 80, rows_ = 25;
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> cellIsText_;
};

}  // namespace quorix
