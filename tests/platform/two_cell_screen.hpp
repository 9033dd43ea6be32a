#pragma once
// A screen of two cells side by side, 8 x 4 pixels each (16 x 4 pixels,
// one text row of two columns), for the backends' picture tests.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/platform.hpp"

namespace quorix::test {

struct TwoCellScreen {
  ScreenView view;
  std::vector<std::uint8_t> pixels;
  std::vector<TextCell> cells = std::vector<TextCell>(2);
  std::vector<std::uint8_t> isText;

  // Every pixel in `background`; `textFlags` tells which cells hold text.
  TwoCellScreen(std::uint8_t background, std::vector<std::uint8_t> textFlags)
      : pixels(gridSize(4, 16), background), isText(std::move(textFlags)) {
    view.width = 16;
    view.height = 4;
    view.textRows = 1;
    view.textCols = 2;
    view.cellWidth = 8;
    view.cellHeight = 4;
    view.pixels = pixels.data();
    view.cells = cells.data();
    view.cellIsText = isText.data();
  }
  // The view points into this object's own buffers.
  TwoCellScreen(const TwoCellScreen&) = delete;
  TwoCellScreen& operator=(const TwoCellScreen&) = delete;
};

}  // namespace quorix::test
