/*
 * Picks one row of a glyph from the table for the cell height and widens it for nine-pixel cells.
 */
#include "platform/font.hpp"

namespace quorix {

std::uint16_t glyphRowBits(std::uint8_t ch, int row, int cellWidth, int cellHeight) {
  std::uint8_t bits = 0;
  switch (cellHeight) {
    case 8: bits = font_data::kGlyphs8x8[ch][row & 7]; break;
    case 14: bits = row < 14 ? font_data::kGlyphs8x14[ch][row] : 0; break;
    default: bits = row < 16 ? font_data::kGlyphs8x16[ch][row] : 0; break;
  }
  if (cellWidth < 9) return bits;
  std::uint16_t wide = static_cast<std::uint16_t>(bits << 1);
  // Byte 0xC4 with bits 0xFF gives 0x1FF, byte 0x41 only 0x1FE.
  if (ch >= 0xC0 && ch <= 0xDF && (bits & 1)) wide |= 1;
  return wide;
}

}  // namespace quorix
