/*
 * Sets and reads single sea bits; outside the grid a write is ignored and a read answers false.
 */
#include "map/sea_map_image.hpp"


namespace quorix {

namespace {

std::size_t wordIndex(int column, int row) { return gridIndex(row, column / 15, kSeaMapWords); }

bool inGrid(int column, int row) { return column >= 0 && column <= 360 && row >= 0 && row < kSeaMapRows; }

}  // namespace

void SeaMapImage::set(int column, int row) {
  if (!inGrid(column, row)) return;
  // Column 17, for instance, is bit 2 of word 1.
  words_[wordIndex(column, row)] |= static_cast<std::uint16_t>(1u << (column % 15));
}

bool SeaMapImage::isSea(int column, int row) const {
  return inGrid(column, row) && (words_[wordIndex(column, row)] >> (column % 15) & 1u) != 0;
}

}  // namespace quorix
