#include "platform/terminal/terminal_layout.hpp"

#include <algorithm>

namespace quorix {

namespace {
bool graphicsMode(const ScreenView& view) {
  return view.pixels != nullptr && view.mode != 0 && view.mode != 2 && view.mode != 3;
}
}  // namespace

CellRect grownPicture(const CellRect& rect, int rows, int cols, int termRows, int termCols, PictureLimit limit) {
  if (rect.empty()) return rect;
  const int extraRows = std::max(0, termRows - rows), extraCols = std::max(0, termCols - cols);
  // The factor, as a fraction a / b: the smallest of the two sides' room
  // and the limit's, but at least 1.
  long a = rect.rows + extraRows, b = rect.rows;
  const auto atMost = [&](long size, long of) {
    if (size * b < a * of) a = size, b = of;
  };
  atMost(rect.cols + extraCols, rect.cols);
  if (limit.rows > 0) atMost(std::max(limit.rows, rect.rows), rect.rows);
  if (limit.cols > 0) atMost(std::max(limit.cols, rect.cols), rect.cols);
  CellRect grown = rect;
  grown.rows = static_cast<int>(rect.rows * a / b);
  grown.cols = static_cast<int>(rect.cols * a / b);
  return grown;
}

void TerminalLayout::place(int row, int col, int& termRow, int& termCol) const {
  termRow = row;
  termCol = col;
  if (!grown_) return;
  const bool besideRows = row >= from_.row && row < from_.row + from_.rows;
  const bool besideCols = col >= from_.col && col < from_.col + from_.cols;
  if (besideRows && besideCols) {  // text inside the picture: where its place in the picture went
    termRow = to_.row + (row - from_.row) * to_.rows / from_.rows;
    termCol = to_.col + (col - from_.col) * to_.cols / from_.cols;
    return;
  }
  if (row >= from_.row + from_.rows) termRow += to_.rows - from_.rows;
  if (besideRows && col >= from_.col + from_.cols) termCol += to_.cols - from_.cols;
}

const ScreenView& TerminalLayout::layOut(const ScreenView& view, int termRows, int termCols, PictureLimit limit) {
  grown_ = false;
  if (!graphicsMode(view) || view.cellIsText == nullptr || view.cells == nullptr) return view;
  from_ = pictureBounds(view);
  to_ = grownPicture(from_, view.textRows, view.textCols, termRows, termCols, limit);
  if (from_.empty() || (to_.rows == from_.rows && to_.cols == from_.cols)) return view;
  grown_ = true;

  const int cw = std::max(1, view.cellWidth), ch = std::max(1, view.cellHeight);
  laid_ = view;
  laid_.textRows = termRows;
  laid_.textCols = termCols;
  laid_.width = termCols * cw;
  laid_.height = termRows * ch;
  cells_.assign(toSize(termRows) * toSize(termCols), TextCell{});
  isText_.assign(cells_.size(), 1);
  pixels_.assign(toSize(laid_.width) * toSize(laid_.height), 0);

  // The grown picture's cells, every one of them picture (a text cell in
  // the picture comes back below, at its own place), and every pixel from
  // the emulated one under it.
  for (int r = 0; r < to_.rows; ++r) {
    const std::size_t at = toSize(to_.row + r) * toSize(termCols) + toSize(to_.col);
    std::fill_n(isText_.begin() + static_cast<std::ptrdiff_t>(at), to_.cols, std::uint8_t{0});
  }
  const int left = from_.col * cw, top = from_.row * ch;
  const int fromWidth = from_.cols * cw, fromHeight = std::min(from_.rows * ch, view.height - top);
  const int toWidth = to_.cols * cw, toHeight = to_.rows * ch;
  for (int y = 0; y < toHeight; ++y) {
    const std::uint8_t* source = view.pixels + toSize(top + y * fromHeight / toHeight) * toSize(view.width) +
                                 toSize(left);
    std::uint8_t* out = pixels_.data() + toSize(top + y) * toSize(laid_.width) + toSize(left);
    for (int x = 0; x < toWidth; ++x) out[x] = source[x * fromWidth / toWidth];
  }

  // The text cells, each at its place, with its glyph's pixels.
  for (int r = 0; r < view.textRows; ++r) {
    for (int c = 0; c < view.textCols; ++c) {
      const std::size_t from = toSize(r) * toSize(view.textCols) + toSize(c);
      if (view.cellIsText[from] == 0) continue;
      int tr = 0, tc = 0;
      place(r, c, tr, tc);
      if (tr < 0 || tr >= termRows || tc < 0 || tc >= termCols) continue;
      const std::size_t to = toSize(tr) * toSize(termCols) + toSize(tc);
      cells_[to] = view.cells[from];
      isText_[to] = 1;
      for (int y = 0; y < ch; ++y) {
        const std::uint8_t* source = view.pixels + toSize(r * ch + y) * toSize(view.width) + toSize(c * cw);
        std::copy(source, source + cw, pixels_.data() + toSize(tr * ch + y) * toSize(laid_.width) + toSize(tc * cw));
      }
    }
  }
  int cursorRow = 0, cursorCol = 0;
  place(view.cursorRow - 1, view.cursorCol - 1, cursorRow, cursorCol);
  laid_.cursorRow = cursorRow + 1;
  laid_.cursorCol = cursorCol + 1;
  laid_.pixels = pixels_.data();
  laid_.cells = cells_.data();
  laid_.cellIsText = isText_.data();
  return laid_;
}

}  // namespace quorix
