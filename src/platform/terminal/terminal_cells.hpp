#pragma once
// The emulated screen as a grid of terminal character cells.  Text cells
// keep their character and colours; the cells the graphics have drawn over
// become half blocks: the upper and lower half of the cell's pixels, each
// in the nearest of the 16 terminal colours.
#include <cstdint>
#include <vector>

#include "platform/platform.hpp"

namespace quorix {

// The 16 colours a terminal offers, in PC colour-number order.
extern const std::uint32_t kTerminalColours[16];

// The PC colour number (0..15) nearest to 0xRRGGBB.
int nearestTerminalColour(std::uint32_t rgb);

struct TerminalCell {
  char32_t ch = U' ';
  std::uint8_t fg = 7, bg = 0;  // PC colour numbers 0..15
  bool blink = false;
  bool operator==(const TerminalCell&) const = default;
};

inline constexpr char32_t kUpperHalfBlock = U'\u2580';

// One cell per text position of the view (textRows x textCols, row-major).
void screenToCells(const ScreenView& view, std::vector<TerminalCell>& cells);

// The colour a block of pixels is shown in: of the colours covering at
// least an eighth of it, the rarest, so that a one-pixel map line through a
// block of sea or land still shows (the most frequent colour when none
// covers an eighth).
int blockColour(const std::uint8_t* pixels, int stride, int width, int height, const int* terminalColourOf);

}  // namespace quorix
