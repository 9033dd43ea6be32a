#pragma once
// Graphics on the framebuffer: the viewport, the world window, lines, boxes,
// flood fill, pixel colour and image capture.
//
// World to pixel: with a window (x1, y1)-(x2, y2) on a viewport of W x H
// pixels whose top-left pixel is (vx, vy),
//   px = vx + (wx - x1) * (W - 1) / (x2 - x1)
//   py = vy + (y2 - wy) * (H - 1) / (y2 - y1)
// computed in double and rounded to the nearest pixel, halves to even (the
// classic runtime's rule for assigning a real to an integer).  Without a
// window, world coordinates are pixels relative to the viewport, y down.
//
// Everything drawn is clipped to the viewport; its border, when it has one,
// is the rectangle one pixel outside it.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/screen_modes.hpp"
#include "core/records.hpp"

namespace quorix {

struct PixelPoint {
  long x = 0, y = 0;
};

struct PixelRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  bool contains(long x, long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Words of a captured image of w x h pixels with `planes` bit planes: the
// width and height words, then for each row each plane's bits, MSB first,
// each plane padded to whole bytes, the bytes packed two to a word
// (little-endian, so the array's bytes are the classic image layout).
std::size_t imageWords(int width, int height, int planes);

class Raster {
 public:
  void reset(const ModeGeometry& g, Framebuffer& fb);

  void setViewport(int x1, int y1, int x2, int y2, int borderColour);  // border < 0: none
  void resetViewport();  // the whole screen, no border
  const PixelRect& viewport() const { return view_; }
  // Ignored (the window stays as it was) when x1 == x2 or y1 == y2.
  void setWindow(float x1, float y1, float x2, float y2);
  PixelPoint toPixel(float wx, float wy) const;

  void line(float x1, float y1, float x2, float y2, int colour);
  void lineStep(float dx, float dy, int colour);
  void box(float x1, float y1, float x2, float y2, int colour);
  void paint(float x, float y, int colour, int borderColour);
  void paintTile(float x, float y, const ShadingTile& tile, int borderColour);
  int pointColour(float x, float y) const;
  void getImage(float x1, float y1, float x2, float y2, std::span<std::uint16_t> image) const;
  void putImageOr(float x, float y, std::span<const std::uint16_t> image);
  void clearViewport();  // to colour 0
  // Every viewport pixel gets recolour(world x, world y, its colour); an
  // answer outside 0..15 leaves the pixel as it is.
  void recolourViewport(const std::function<int(float, float, int)>& recolour);

  // A line between pixels (clipped to the viewport), both end points drawn.
  void drawPixelLine(PixelPoint a, PixelPoint b, std::uint8_t colour);

 private:
  // Scan-line fill of the 4-connected area around (x, y) that is not the
  // border colour, bounded by the viewport.  Each pixel is visited once (a
  // mark per pixel, not the colour, tells what is done), so a tile that
  // contains the border colour or the old colour cannot stop or loop it.
  // paintSpan(row pixels, x1, x2, y) colours pixels x1..x2 of screen row y.
  template <class PaintSpan>
  void fill(long x, long y, std::uint8_t border, PaintSpan paintSpan);

  void plot(long x, long y, std::uint8_t c) {
    if (view_.contains(x, y)) fb_->plot(static_cast<int>(x), static_cast<int>(y), c);
  }
  void setLastPointToCentre();

  const ModeGeometry* g_ = nullptr;
  Framebuffer* fb_ = nullptr;
  PixelRect view_{};
  bool hasWindow_ = false;
  float wx1_ = 0, wy1_ = 0, wx2_ = 1, wy2_ = 1;
  float lastX_ = 0, lastY_ = 0;
  std::vector<std::uint8_t> visited_;
  struct Seed {
    int x, y;
    int dir;                     // +1: seeded from the row above, -1: from below, 0: the start
    int parentLeft, parentRight; // the seeding span, in viewport columns
  };
  std::vector<Seed> seeds_;
};

}  // namespace quorix
