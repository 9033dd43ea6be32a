#pragma once
// A VGA screen (mode 12, 640 x 480, 30 text rows) as the backends are
// given it: palette numbers, text cells, and the map viewport (columns
// 26..75, rows 6..29) as picture cells.  The pixels are the benchmark's to
// fill.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/platform.hpp"
#include "platform/screen_modes.hpp"

namespace quorix::bench {

struct VgaScreen {
  static constexpr int kMode = 12;
  const ModeGeometry& mode = *findModeGeometry(kMode);
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(gridSize(mode.height, mode.width));
  std::vector<TextCell> cells = std::vector<TextCell>(gridSize(mode.textRows, mode.textCols));
  std::vector<std::uint8_t> isText = std::vector<std::uint8_t>(gridSize(mode.textRows, mode.textCols), 1);
  ScreenView view;

  VgaScreen() {
    for (int r = 5; r < 29; ++r)
      for (int c = 25; c < 75; ++c) isText[gridIndex(r, c, mode.textCols)] = 0;
    view.mode = kMode;
    view.width = mode.width;
    view.height = mode.height;
    view.textRows = mode.textRows;
    view.textCols = mode.textCols;
    view.cellWidth = mode.cellWidth;
    view.cellHeight = mode.cellHeight;
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
    for (std::size_t i = 0; i < mode.palette.size(); ++i) view.palette[i] = mode.palette[i];
  }
  // The view points into this object's own buffers.
  VgaScreen(const VgaScreen&) = delete;
  VgaScreen& operator=(const VgaScreen&) = delete;
};

}  // namespace quorix::bench
