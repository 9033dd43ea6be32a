#pragma once
// The emulated PC screen modes: size, text grid, colour depth and palette.
//
// Colour reduction: a colour number is masked to the mode's bit planes, as
// the PC runtime did with an attribute beyond the mode's range.  Two-colour
// modes (2, 3, 11) keep bit 0, so 7 (the grey of the monochrome layer row)
// and 13 (the path) show white while 6 and 14 vanish; the monochrome mode
// 10 keeps two bits (0 black, 1 normal, 2 blink shown as normal, 3 bright).
#include <array>
#include <cstdint>

namespace quorix {

struct ModeGeometry {
  int mode = 0;
  int width = 640, height = 400;
  int textRows = 25, textCols = 80;
  int cellWidth = 8, cellHeight = 16;
  int planes = 4;                  // bit planes of a captured image
  std::uint8_t colourMask = 15;
  std::uint8_t defaultForeground = 7;
  std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB per colour number
};

// Nullptr for a mode number that is not one of 0, 2, 3, 9, 10, 11, 12.
const ModeGeometry* findModeGeometry(int mode);

inline std::uint8_t reduceColour(const ModeGeometry& g, int colour) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(colour) & g.colourMask);
}

}  // namespace quorix
