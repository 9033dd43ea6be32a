#pragma once
// Flat indices into row-major grids (pixels, text cells, bit planes).
// Coordinates and sizes are ints because drawing clips negative ones; a
// value that indexes a grid lies inside it, so it is converted to size_t
// before any arithmetic, and products of large sizes cannot wrap in int.
#include <cassert>
#include <cstddef>

namespace quorix {

// A coordinate or count known not to be negative, as a size.
constexpr std::size_t toSize(int n) {
  assert(n >= 0);
  return static_cast<std::size_t>(n);
}

// The index of (row, col) in a grid whose rows are `width` long.
constexpr std::size_t gridIndex(int row, int col, int width) { return toSize(row) * toSize(width) + toSize(col); }

// The number of cells of a rows x cols grid.
constexpr std::size_t gridSize(int rows, int cols) { return toSize(rows) * toSize(cols); }

}  // namespace quorix
