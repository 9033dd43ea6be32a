/*
 * Turns the emulated screen into a row-major grid of terminal cells and finds the rectangle its
 * picture part covers. The view's palette is matched to the terminal's 16 colours first, then each
 * position becomes a blank picture cell or a text cell in the matched colours. Both walks ask
 * isPictureCell, so they agree on what is picture.
 */
#include "platform/terminal/terminal_cells.hpp"

#include <algorithm>

#include "platform/terminal/cp437.hpp"

namespace quorix {

const std::uint32_t kTerminalColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int nearestTerminalColour(std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 0;
  // Negative means nothing has been compared yet, so colour 0 is taken as the first candidate.
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const int dr = r - static_cast<int>((kTerminalColours[i] >> 16) & 0xFF);
    const int dg = g - static_cast<int>((kTerminalColours[i] >> 8) & 0xFF);
    const int db = b - static_cast<int>(kTerminalColours[i] & 0xFF);
    // Weighted as the eye sees brightness differences.
    const long d = 3L * dr * dr + 4L * dg * dg + 2L * db * db;
    // Strictly less, so a tie keeps the lower number. 0x808080 gives 7: its distance to 0xAAAAAA
    // is 9 * 42 * 42 = 15876, to 0x555555 it is 9 * 43 * 43 = 16641.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void screenToCells(const ScreenView& view, std::vector<TerminalCell>& cells) {
  const int rows = std::max(0, view.textRows), cols = std::max(0, view.textCols);
  cells.assign(toSize(rows) * toSize(cols), TerminalCell{});
  int colourOf[16];
  for (int i = 0; i < 16; ++i) colourOf[i] = nearestTerminalColour(view.palette[i]);
  for (int i = 0; i < rows * cols; ++i) {
    TerminalCell& out = cells[static_cast<std::size_t>(i)];
    if (isPictureCell(view, i)) {
      out = {U' ', 0, 0, false, true};
    } else if (view.cells != nullptr) {
      const TextCell& in = view.cells[i];
      out.ch = cp437ToUnicode(in.ch);
      // The mask keeps the index inside colourOf whatever the cell holds.
      out.fg = static_cast<std::uint8_t>(colourOf[in.fg & 15]);
      out.bg = static_cast<std::uint8_t>(colourOf[in.bg & 15]);
      out.blink = in.blink && view.mode == 0;
    }
  }
}

CellRect pictureBounds(const ScreenView& view) {
  // The limits start inside out, so the first picture cell sets all four; bottom still at -1
  // afterwards means there was none. Picture cells filling rows 2 to 4 and columns 5 to 9 give {2,
  // 5, 3, 5}.
  int top = view.textRows, left = view.textCols, bottom = -1, right = -1;
  for (int r = 0; r < view.textRows; ++r) {
    for (int c = 0; c < view.textCols; ++c) {
      if (!isPictureCell(view, r * view.textCols + c)) continue;
      top = std::min(top, r), left = std::min(left, c), bottom = std::max(bottom, r), right = std::max(right, c);
    }
  }
  if (bottom < 0) return {};
  return {top, left, bottom - top + 1, right - left + 1};
}

}  // namespace quorix
