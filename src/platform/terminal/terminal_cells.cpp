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
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const int dr = r - static_cast<int>((kTerminalColours[i] >> 16) & 0xFF);
    const int dg = g - static_cast<int>((kTerminalColours[i] >> 8) & 0xFF);
    const int db = b - static_cast<int>(kTerminalColours[i] & 0xFF);
    // Weighted as the eye sees brightness differences.
    const long d = 3L * dr * dr + 4L * dg * dg + 2L * db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int blockColour(const std::uint8_t* pixels, int stride, int width, int height, const int* terminalColourOf) {
  int count[16] = {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) ++count[terminalColourOf[pixels[y * stride + x] & 15]];
  }
  // Lines carry the picture and fills are wide: of the colours that cover
  // an eighth of the block, the rarest wins; a smaller speck does not show.
  const int threshold = std::max(1, (width * height + 7) / 8);
  int best = -1, mostFrequent = 0;
  for (int c = 0; c < 16; ++c) {
    if (count[c] > count[mostFrequent]) mostFrequent = c;
    if (count[c] >= threshold && (best < 0 || count[c] <= count[best])) best = c;  // ties: the higher colour number
  }
  return best >= 0 ? best : mostFrequent;
}

void screenToCells(const ScreenView& view, std::vector<TerminalCell>& cells) {
  const int rows = std::max(0, view.textRows), cols = std::max(0, view.textCols);
  cells.assign(static_cast<std::size_t>(rows) * cols, TerminalCell{});
  int colourOf[16];
  for (int i = 0; i < 16; ++i) colourOf[i] = nearestTerminalColour(view.palette[i]);

  const int cw = std::max(1, view.cellWidth), ch = std::max(1, view.cellHeight);
  const int upper = ch / 2;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const int i = r * cols + c;
      TerminalCell& out = cells[i];
      const bool isText = view.cellIsText == nullptr || view.cellIsText[i] != 0;
      if (isText && view.cells != nullptr) {
        const TextCell& in = view.cells[i];
        out.ch = cp437ToUnicode(in.ch);
        out.fg = static_cast<std::uint8_t>(colourOf[in.fg & 15]);
        out.bg = static_cast<std::uint8_t>(colourOf[in.bg & 15]);
        out.blink = in.blink && view.mode == 0;
        continue;
      }
      const int x0 = c * cw, y0 = r * ch;
      if (view.pixels == nullptr || x0 + cw > view.width || y0 + ch > view.height) {
        out = {U' ', 7, 0, false};
        continue;
      }
      const std::uint8_t* block = view.pixels + static_cast<std::size_t>(y0) * view.width + x0;
      const int top = blockColour(block, view.width, cw, upper, colourOf);
      const int bottom = blockColour(block + static_cast<std::size_t>(upper) * view.width, view.width, cw, ch - upper,
                                     colourOf);
      if (top == bottom) {
        out = {U' ', static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bottom), false};
      } else {
        out = {kUpperHalfBlock, static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bottom), false};
      }
    }
  }
}

}  // namespace quorix
