/*
 * Builds the picture and the text of a screen view, working on copies so that the view itself is
 * not changed.
 */
#include "platform/headless/screen_picture.hpp"

#include <algorithm>

#include "core/grid_index.hpp"
#include "platform/screen_charset.hpp"

namespace quorix {

std::vector<std::uint8_t> screenPicture(const ScreenView& view) {
  std::vector<std::uint8_t> out(view.pixels, view.pixels + gridSize(view.height, view.width));
  if (view.cursorVisible && view.cursorRow >= 1 && view.cursorRow <= view.textRows && view.cursorCol >= 1 &&
      view.cursorCol <= view.textCols) {
    const TextCell& cell = view.cells[gridIndex(view.cursorRow - 1, view.cursorCol - 1, view.textCols)];
    const int x0 = (view.cursorCol - 1) * view.cellWidth;
    const int bottom = std::min(view.cursorRow * view.cellHeight, view.height);
    for (int y = bottom - 2; y < bottom; ++y)
      for (int x = x0; x < x0 + view.cellWidth; ++x) out[gridIndex(y, x, view.width)] = cell.fg;
  }
  return out;
}

std::string screenRowText(const ScreenView& view, int row) {
  std::string bytes;
  if (row < 1 || row > view.textRows) return bytes;
  for (int c = 0; c < view.textCols; ++c)
    bytes += static_cast<char>(view.cells[gridIndex(row - 1, c, view.textCols)].ch);
  // The length 2 is needed, or the set would end at the zero byte and hold only the blank. A row
  // with nothing else becomes empty.
  const std::size_t end = bytes.find_last_not_of(std::string(" \0", 2));
  bytes.erase(end == std::string::npos ? 0 : end + 1);
  return screenBytesToUtf8(bytes);
}

std::string screenText(const ScreenView& view) {
  std::string out;
  for (int r = 1; r <= view.textRows; ++r) out += screenRowText(view, r) + "\n";
  return out;
}

}  // namespace quorix
