#pragma once
// The picture as an image in one of the terminals' pixel protocols (kitty
// graphics, iTerm2 inline images, sixel), made by chafa.  The image covers
// a rectangle of cells; the backend leaves those cells blank and places the
// image at the rectangle's top-left cell.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/graphics_choice.hpp"
#include "platform/terminal/terminal_cells.hpp"

typedef struct ChafaTermInfo ChafaTermInfo;

namespace quorix {

class PixelPicture {
 public:
  // `protocol` is Kitty, Iterm or Sixel.
  explicit PixelPicture(TerminalGraphics protocol);
  ~PixelPicture();
  PixelPicture(const PixelPicture&) = delete;
  PixelPicture& operator=(const PixelPicture&) = delete;

  // Whether an image can be made for cells of this many terminal pixels
  // (sixel must know them; kitty and iTerm2 scale the image to the cells
  // themselves).
  bool usable(int cellWidth, int cellHeight) const;

  // The image of `rect`'s pixels as the protocol's escape sequence, drawn
  // at the cursor.  Sixel gets the pixels scaled (nearest pixel) to the
  // terminal's cells, kitty and iTerm2 the emulated pixels themselves.
  std::string image(const ScreenView& view, const CellRect& rect, int cellWidth, int cellHeight);

  // What removes every image shown before (kitty keeps images apart from
  // the text; the others draw into the cells).  Empty when nothing needs it.
  std::string_view removeAll() const;

 private:
  TerminalGraphics protocol_;
  ChafaTermInfo* info_ = nullptr;
  std::vector<std::uint8_t> rgb_;
};

// `sequence` wrapped so that tmux passes it on to the terminal it runs in.
std::string wrapForTmux(std::string_view sequence);

}  // namespace quorix
