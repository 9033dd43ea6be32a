#include "platform/screen_modes.hpp"

namespace quorix {
namespace {

constexpr std::array<std::uint32_t, 16> kStandard = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Every colour number shows what its reduced number shows.
constexpr std::array<std::uint32_t, 16> masked(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2,
                                               std::uint32_t c3, unsigned mask) {
  std::array<std::uint32_t, 16> p{};
  const std::uint32_t base[4] = {c0, c1, c2, c3};
  for (unsigned i = 0; i < 16; ++i) p[i] = base[i & mask];
  return p;
}

constexpr auto kTwoColour = masked(0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF, 1);
constexpr auto kMonochrome = masked(0x000000, 0xAAAAAA, 0xAAAAAA, 0xFFFFFF, 3);

// Text mode is shown as 640 x 400 with 8 x 16 cells (the VGA text screen
// with its ninth dot column left out).  Mode 3 has 25 rows of 14 lines on
// 348 pixel rows: the bottom row loses its two lowest glyph lines, which are
// blank in every letter.
const ModeGeometry kModes[] = {
    {0, 640, 400, 25, 80, 8, 16, 4, 15, 7, kStandard},
    {2, 640, 200, 25, 80, 8, 8, 1, 1, 1, kTwoColour},
    {3, 720, 348, 25, 80, 9, 14, 1, 1, 1, kTwoColour},
    {9, 640, 350, 25, 80, 8, 14, 4, 15, 15, kStandard},
    {10, 640, 350, 25, 80, 8, 14, 2, 3, 3, kMonochrome},
    {11, 640, 480, 30, 80, 8, 16, 1, 1, 1, kTwoColour},
    {12, 640, 480, 30, 80, 8, 16, 4, 15, 15, kStandard},
};

}  // namespace

const ModeGeometry* findModeGeometry(int mode) {
  for (const auto& g : kModes)
    if (g.mode == mode) return &g;
  return nullptr;
}

}  // namespace quorix
