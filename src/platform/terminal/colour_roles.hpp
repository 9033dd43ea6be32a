#pragma once
// What each palette colour is in a picture, found from the pixels alone:
// a fill (areas: the sea, the land, a tile of two colours) or a line (thin
// strokes: coasts, the grid, the terminator, a path, borders).  A cell of
// symbols has room for one fill and one line; these roles decide which.
//
// A colour is a fill when most of its pixels lie in a solid 2 x 2 block of
// it; two colours that alternate in both directions all over (a checker
// tile) are one fill together.  A line is an outline when a good part of
// it runs along the largest fill (a coast, the grid and the terminator
// over the sea), or when it is the rarest line (a path, wherever it runs);
// other lines are inner detail (borders inside the land): at a cell's size
// they only hide the fill they lie in, so they are not drawn.
#include <cstdint>

namespace quorix {

struct ColourRoles {
  // Per palette number: how strongly a cell shows the colour beside its
  // most frequent one.  Lines weigh most, the rarer the more (a path wins
  // over a coast, a coast over the land beyond it); a second fill weighs
  // little, the other colour of a tile nothing.
  float weight[16] = {};
  bool fill[16] = {};
  bool hidden[16] = {};      // inner detail: drawn as the fill under it
  std::int8_t partner[16];   // the tile's other colour, or -1
  ColourRoles();
};

// `pixels`: palette numbers (low four bits), `stride` per row.
ColourRoles colourRoles(const std::uint8_t* pixels, int stride, int width, int height);

}  // namespace quorix
