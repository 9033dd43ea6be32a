#pragma once
// The picture as symbols: each picture cell becomes one character whose
// shape, in a foreground and a background colour, draws the cell's pixels
// (block elements, quadrants, box-drawing lines; sextants and wedges where
// the terminal draws them).  chafa picks the shapes; braille, too many
// shapes for chafa to weigh quickly, is kept for the thin lines below.
//
// Each cell keeps two of its own palette colours.  What each colour is in
// the whole picture (a fill, a tile, a line, inner detail: `colourRoles`)
// decides which two: the background is the cell's largest fill, the
// foreground a second fill where a coast cuts the cell (land against sea),
// else the strongest line (a path over a coast over the grid); borders
// inside the land are drawn as the land.  A tile alone in a cell is the
// medium shade in its two colours.  The pixels are then taken down to
// chafa's 8 x 8 work size, where a work pixel is the foreground when any
// pixel under it is: a one-pixel line keeps its colour and is thick enough
// for a shape.  A line that chafa's shapes would leave out is drawn in
// braille dots.
#include <cstdint>
#include <vector>

#include "platform/terminal/colour_roles.hpp"
#include "platform/terminal/terminal_cells.hpp"

typedef struct ChafaSymbolMap ChafaSymbolMap;
typedef struct ChafaCanvasConfig ChafaCanvasConfig;
typedef struct ChafaCanvas ChafaCanvas;

namespace quorix {

// What each colour is in the picture cells of `rect` (colourRoles over its pixels).
ColourRoles pictureRoles(const ScreenView& view, const CellRect& rect);

class SymbolPicture {
 public:
  // `sextants`: the terminal draws sextant and wedge symbols.  Without
  // `unicode` (no UTF-8) every cell is a blank in its most frequent colour.
  SymbolPicture(bool sextants, bool unicode);
  ~SymbolPicture();
  SymbolPicture(const SymbolPicture&) = delete;
  SymbolPicture& operator=(const SymbolPicture&) = delete;

  // Fills the picture cells of `cells` (the view's grid) that lie inside
  // `rect` with symbols; colours are the view's palette numbers.  `roles`:
  // what each colour is, when the view's pixels are a scaled copy (a grown
  // picture, whose doubled one-pixel lines would pass for fills) and the
  // roles come from the picture as drawn; null: from the view's pixels.
  void draw(const ScreenView& view, const CellRect& rect, std::vector<TerminalCell>& cells,
            const ColourRoles* roles = nullptr);

 private:
  void prepare(const ScreenView& view, const CellRect& rect, const ColourRoles& roles);
  char32_t straightLineOf(int row, int col, int cols) const;
  char32_t brailleOf(int row, int col, int cols) const;

  bool unicode_ = true;
  ChafaSymbolMap* symbols_ = nullptr;
  ChafaCanvasConfig* config_ = nullptr;
  ChafaCanvas* canvas_ = nullptr;
  int canvasCols_ = 0, canvasRows_ = 0;
  std::vector<std::uint8_t> work_;      // RGB, 8 x 8 per cell
  std::vector<std::uint8_t> lineMask_;  // 1 where work_ holds the cell's foreground
  std::vector<std::uint8_t> cellFg_, cellBg_;  // palette numbers per cell of the rectangle
  std::vector<std::uint8_t> cellTexture_;
};

// The two colours a block of palette pixels is drawn with: the most
// frequent (background, the fill) and, of the others that have at least as
// many pixels as the block is wide, the rarest (foreground: a line through
// the fill, or the fill beyond a coast); the foreground equals the
// background when there is no such colour.  Ties go to the lower number.
struct CellColours {
  std::uint8_t fg = 0, bg = 0;
  bool texture = false;  // a dither or tile of the two, finer than any shape
};
// `weight` (16 entries) favours colours rare in the whole picture.
CellColours cellColours(const std::uint8_t* pixels, int stride, int width, int height, const float* weight);

}  // namespace quorix
