#pragma once
// Bitmap glyphs of the emulated screen, in code page 437 order: one byte per
// glyph row, leftmost pixel in the highest bit.  Cells 8 x 8, 8 x 14 and
// 8 x 16 come straight from the tables; the 9-pixel cells of the 720-pixel
// mode add a ninth column (see glyphColumnBits).
#include <cstdint>

namespace quorix {

namespace font_data {
extern const std::uint8_t kGlyphs8x8[256][8];
extern const std::uint8_t kGlyphs8x14[256][14];
extern const std::uint8_t kGlyphs8x16[256][16];
}  // namespace font_data

// Row `row` (0-based) of glyph `ch` for a cell `cellHeight` high (8, 14 or
// 16), as cellWidth bits (8 or 9), leftmost pixel in the highest bit.  In
// 9-pixel cells the box-drawing bytes 0xC0..0xDF repeat their eighth column
// so that lines join, as the PC's 9-dot text did; the others get a blank.
std::uint16_t glyphRowBits(std::uint8_t ch, int row, int cellWidth, int cellHeight);

}  // namespace quorix
