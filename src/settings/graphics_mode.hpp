#pragma once
// The six display adapters: names, screen modes, layout rows, layer colours
// and the terminator's shading tile.  Pure tables; the switch of the display
// itself is in graphics_mode_setup.hpp.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/records.hpp"

namespace quorix {

// The stored (upper-case) names in the order the mode is tried:
// "VGA", "EGA", "MCGA", "CGA", "HERC", "EGA-MONOCHROME".
const std::array<std::string_view, 6>& storedModeNames();

// Exact, case-sensitive match of a stored name: 12, 9, 11, 2, 3 or 10.
std::optional<int> screenModeForName(std::string_view name);

// Layout row, colour row and tile of a graphics screen mode (2, 3, 9, 10,
// 11, 12); empty for the text screen and unknown modes.
std::optional<GraphicsModeParams> graphicsModeParamsForScreenMode(int screenMode);

// Both steps at once, for a stored name.
std::optional<GraphicsModeParams> graphicsModeParams(std::string_view name);

// Colours of the map layers 0..7: VGA and EGA in colour, the rest white.
std::array<int, 8> layerColours(int screenMode);

// One tile row as four bytes: byte k holds colour bit 2^(k-1) of the eight
// pixels, the leftmost pixel in the highest bit.
using TileRowPattern = std::array<std::uint8_t, 4>;
ShadingTile decodeShadingTile(const std::array<TileRowPattern, 8>& rows);

// The terminator's red / light-red checker (rows A, A, B, B, A, A, B, B).
ShadingTile shadingTile();

}  // namespace quorix
