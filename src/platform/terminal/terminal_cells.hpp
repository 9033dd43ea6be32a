#pragma once
// The emulated screen as a grid of terminal character cells, split into
// text cells and picture cells.  A cell is text when its glyph is intact
// (the platform's `cellIsText`: printed and not drawn over since); every
// other cell belongs to the picture, whatever its colour, so a black part
// of the map is picture as much as the sea is.  Text cells keep their
// character and colours; picture cells are filled in by the picture
// (symbols) or left blank under an image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/platform.hpp"

namespace quorix {

// The 16 colours a terminal offers, in PC colour-number order.
extern const std::uint32_t kTerminalColours[16];

// The PC colour number (0..15) nearest to 0xRRGGBB.
int nearestTerminalColour(std::uint32_t rgb);

struct TerminalCell {
  char32_t ch = U' ';
  // Text: terminal colour numbers 0..15 (PC order).  Picture: the view's
  // palette numbers 0..15, shown in the terminal's nearest colours.
  std::uint8_t fg = 7, bg = 0;
  bool blink = false;
  bool picture = false;
  bool operator==(const TerminalCell&) const = default;
};

// True when cell `index` (row-major) belongs to the picture.
inline bool isPictureCell(const ScreenView& view, int index) {
  return view.cellIsText != nullptr && view.cellIsText[index] == 0 && view.pixels != nullptr;
}

// One cell per text position of the view (textRows x textCols, row-major):
// text cells complete, picture cells blank (picture set, colour 0).
void screenToCells(const ScreenView& view, std::vector<TerminalCell>& cells);

// The smallest rectangle of cells holding every picture cell (empty when
// there is none).
struct CellRect {
  int row = 0, col = 0, rows = 0, cols = 0;
  bool empty() const { return rows <= 0 || cols <= 0; }
  bool operator==(const CellRect&) const = default;
};
CellRect pictureBounds(const ScreenView& view);

}  // namespace quorix
