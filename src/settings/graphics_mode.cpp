/*
 * Holds the fixed screen layout of six display adapters and hands it out by adapter name or by
 * screen mode number. A name is first turned into its screen mode, and the mode then selects the
 * row, so both ways give the same parameters. Layer colours and the shading tile are not part of
 * the rows and are added when the result is built.
 */
#include "settings/graphics_mode.hpp"

namespace quorix {

namespace {

// The rows of kModes are filled by position, so a field added or moved here must be added or moved
// in each of them.
struct ModeRow {
  std::string_view name;
  int screenMode;
  int textRows, bottomPixelRow, mapLeftX, mapRightX, mapBottom, mapTop;
  bool colourFill;
};

// Tried in this order; the layout is fixed per adapter.
constexpr std::array<ModeRow, 6> kModes = {{
    {"VGA", 12, 30, 479, 200, 600, 20, 400, true},
    {"EGA", 9, 25, 349, 200, 600, 20, 300, true},
    {"MCGA", 11, 30, 479, 200, 600, 20, 400, false},
    {"CGA", 2, 25, 199, 200, 600, 10, 175, false},
    {"HERC", 3, 25, 347, 225, 675, 20, 300, false},
    {"EGA-MONOCHROME", 10, 25, 349, 200, 600, 20, 300, false},
}};

constexpr TileRowPattern kRowA = {0, 0, 255, 51};
constexpr TileRowPattern kRowB = {0, 0, 255, 204};

}  // namespace

// Built from kModes on the first call, so names and order cannot drift apart. The size 6 is
// written out here and in kModes and must change in both.
const std::array<std::string_view, 6>& storedModeNames() {
  static const std::array<std::string_view, 6> names = [] {
    std::array<std::string_view, 6> n{};
    for (std::size_t i = 0; i < kModes.size(); ++i) n[i] = kModes[i].name;
    return n;
  }();
  return names;
}

std::optional<int> screenModeForName(std::string_view name) {
  for (const ModeRow& m : kModes) {
    // The match is exact, including case: "vga" finds nothing.
    if (m.name == name) return m.screenMode;
  }
  return std::nullopt;
}

std::array<int, 8> layerColours(int screenMode) {
  // These are the modes of the two rows with colourFill set, VGA and EGA. Any other number, even
  // one not in kModes, gets the second set.
  if (screenMode == 12 || screenMode == 9) return {0, 14, 7, 0, 7, 14, 10, 11};
  return {0, 7, 7, 0, 0, 7, 7, 0};
}

// Each row pattern holds one byte per colour plane, and a pixel's colour collects one bit from
// each of the four planes.
ShadingTile decodeShadingTile(const std::array<TileRowPattern, 8>& rows) {
  ShadingTile tile{};
  for (std::size_t r = 0; r < 8; ++r) {
    for (std::size_t px = 0; px < 8; ++px) {
      // Pixel 0 is the highest bit. If only plane 2 has 0x80 in its byte, pixel 0 gets colour 4
      // and the others 0.
      const int mask = 0x80 >> px;
      std::uint8_t colour = 0;
      for (std::size_t plane = 0; plane < 4; ++plane) {
        if (rows[r][plane] & mask) colour = static_cast<std::uint8_t>(colour | (1u << plane));
      }
      tile[r][px] = colour;
    }
  }
  return tile;
}

ShadingTile shadingTile() {
  // The row pairs alternate, so the pattern repeats after four rows.
  static const ShadingTile tile = decodeShadingTile({kRowA, kRowA, kRowB, kRowB, kRowA, kRowA, kRowB, kRowB});
  return tile;
}

std::optional<GraphicsModeParams> graphicsModeParamsForScreenMode(int screenMode) {
  for (const ModeRow& m : kModes) {
    // The first match wins, so screen modes must stay unique in kModes; a second row with the same
    // number would never be reached, even by its name.
    if (m.screenMode != screenMode) continue;
    GraphicsModeParams p;
    p.textRows = m.textRows;
    p.bottomPixelRow = m.bottomPixelRow;
    p.mapLeftX = m.mapLeftX;
    p.mapRightX = m.mapRightX;
    p.mapBottom = m.mapBottom;
    p.mapTop = m.mapTop;
    p.colourFill = m.colourFill;
    p.layerColours = layerColours(screenMode);
    p.tile = shadingTile();
    return p;
  }
  return std::nullopt;
}

std::optional<GraphicsModeParams> graphicsModeParams(std::string_view name) {
  const std::optional<int> mode = screenModeForName(name);
  if (!mode) return std::nullopt;
  return graphicsModeParamsForScreenMode(*mode);
}

}  // namespace quorix
