// Graphics on the emulated screen: the world-to-pixel rule, clipping, line
// and box end points, the viewport border, flood fill with a colour and with
// the tile, pixel colour, image capture and OR-put.
#include <gtest/gtest.h>

#include <random>

#include "platform/framebuffer.hpp"
#include "platform/raster.hpp"
#include "platform/screen_modes.hpp"
#include "platform_session.hpp"
#include "core/records.hpp"

namespace quorix::test {
namespace {

// A bare raster on a framebuffer, for pixel-exact checks.
struct Canvas {
  // Refers to the mode's geometry entry rather than copying it, and is declared first because the
  // constructor body uses it to set up the other two members.
  const ModeGeometry& g;
  Framebuffer fb;
  Raster r;
  // The lookup result is dereferenced unchecked, so the mode must be one findModeGeometry() knows.
  // The framebuffer is set up before the raster that draws on it.
  explicit Canvas(int mode) : g(*findModeGeometry(mode)) {
    fb.reset(g);
    r.reset(g, fb);
  }
  int at(int x, int y) const { return fb.at(x, y); }
  // Looks at the whole framebuffer, not just the viewport, so an exact count also catches pixels
  // drawn in the wrong place.
  int count(int colour) const {
    int n = 0;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x) n += fb.at(x, y) == colour;
    return n;
  }
  // VGA map viewport and window as the map sets them up.
  void vgaMap(int border = 14) {
    // The viewport is 401 x 381 pixels with both edges included. With the window below, one degree
    // is 400/360 = 1.11 columns and 380/180 = 2.11 rows, and world y grows upwards.
    r.setViewport(200, 79, 600, 459, border);
    r.setWindow(-180, -90, 180, 90);
  }
};

// Blocks of 2 x 2 pixels alternate between colours 4 and 12: columns 0 and 1 of row 0 are 4,
// columns 2 and 3 are 12, and from row 2 on the order is swapped.
ShadingTile redTile() {
  ShadingTile t{};
  for (std::size_t row = 0; row < 8; ++row)
    for (std::size_t col = 0; col < 8; ++col) t[row][col] = ((row / 2 + col / 2) % 2) ? 12 : 4;
  return t;
}

struct MapCase {
  float wx, wy;
  long px, py;
};

class WorldToPixel : public testing::TestWithParam<MapCase> {};

TEST_P(WorldToPixel, VgaMapWindow) {
  const MapCase c = GetParam();
  Canvas cv(12);
  cv.vgaMap();
  const PixelPoint p = cv.r.toPixel(c.wx, c.wy);
  EXPECT_EQ(p.x, c.px) << c.wx << "," << c.wy;
  EXPECT_EQ(p.y, c.py) << c.wx << "," << c.wy;
}

// Longitude 179 gives 200 + 359 x 1.11 = 598.9, rounded to 599. Longitude -185 gives 194.4, so
// 194: toPixel() does not clamp to the viewport, which clipping relies on.
INSTANTIATE_TEST_SUITE_P(Corners, WorldToPixel,
                         testing::Values(MapCase{-180, 90, 200, 79}, MapCase{180, -90, 600, 459},
                                         MapCase{0, 0, 400, 269}, MapCase{-180, -90, 200, 459},
                                         MapCase{0, 89, 400, 81},     // 2.11 rows below the top
                                         MapCase{179, 0, 599, 269},   // 598.9
                                         MapCase{-185, 0, 194, 269}));  // outside, for clipping

// Rounding halves upwards instead would give 1 for 0.5 and 3 for 2.5, shifting such points by a
// pixel.
TEST(WorldToPixel, HalvesRoundToEven) {
  Canvas cv(12);
  cv.r.setViewport(0, 0, 4, 4, -1);
  cv.r.setWindow(0, 0, 8, 8);  // a world unit is half a pixel
  EXPECT_EQ(cv.r.toPixel(1, 8).x, 0);  // 0.5
  EXPECT_EQ(cv.r.toPixel(3, 8).x, 2);  // 1.5
  EXPECT_EQ(cv.r.toPixel(5, 8).x, 2);  // 2.5
  EXPECT_EQ(cv.r.toPixel(0, 7).y, 0);  // 0.5
}

TEST(WorldToPixel, ClassicExamplesOfTheMappingFormula) {
  // 640 x 200 screen, window (-10, -30)-(-5, -10): (-6, -24) is pixel (511, 139).
  Canvas cv(2);
  // x is 4/5 of the way across, 0.8 x 639 = 511.2. y is 14/20 of the way down from the top at -10,
  // 0.7 x 199 = 139.3.
  cv.r.setWindow(-10, -30, -5, -10);
  const PixelPoint p = cv.r.toPixel(-6, -24);
  EXPECT_EQ(p.x, 511);
  EXPECT_EQ(p.y, 139);
}

// With no window set, y counts downwards from the viewport's top: 50 + 4 = 54.
TEST(WorldToPixel, WithoutWindowCoordinatesArePixelsOfTheViewport) {
  Canvas cv(12);
  cv.r.setViewport(100, 50, 200, 150, -1);
  const PixelPoint p = cv.r.toPixel(3, 4);
  EXPECT_EQ(p.x, 103);
  EXPECT_EQ(p.y, 54);
}

TEST(Lines, BothEndPointsAreDrawnInEitherDirection) {
  Canvas cv(12);
  // This window maps world units to pixels one to one but turns y over: the pixel row is 479 - y,
  // so world y 400 is row 79.
  cv.r.setWindow(0, 0, 639, 479);
  cv.r.line(10, 400, 30, 410, 9);  // pixel rows 79 and 69
  EXPECT_EQ(cv.at(10, 79), 9);
  EXPECT_EQ(cv.at(30, 69), 9);
  EXPECT_EQ(cv.count(9), 21) << "one pixel per step of the major axis";
  cv.r.line(100, 100, 90, 130, 5);
  // The second line is steeper than it is wide and runs right to left: 30 rows apart give 31
  // pixels, both ends counted.
  EXPECT_EQ(cv.at(100, 379), 5);
  EXPECT_EQ(cv.at(90, 349), 5);
  EXPECT_EQ(cv.count(5), 31);
}

TEST(Lines, RelativeStepStartsAtTheLastPoint) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  cv.r.line(10, 10, 20, 10, 3);
  // The offset is relative to where the previous line ended. World y 10 to 15 is rows 469 to 464,
  // six pixels.
  cv.r.lineStep(0, 5, 4);  // from (20, 10) up to (20, 15)
  EXPECT_EQ(cv.at(20, 469), 4);
  EXPECT_EQ(cv.at(20, 464), 4);
  EXPECT_EQ(cv.count(4), 6);
}

TEST(Lines, ClippedToTheViewportAndFarPointsAreSafe) {
  Canvas cv(12);
  // With border -1 no frame is drawn, so the pixels just outside the viewport must still be 0.
  cv.vgaMap(-1);
  cv.r.line(-185, 0, 185, 0, 13);  // crosses the whole viewport
  // Columns 200 to 600 inclusive; the five degrees beyond each side are cut off.
  EXPECT_EQ(cv.count(13), 401);
  EXPECT_EQ(cv.at(199, 269), 0);
  EXPECT_EQ(cv.at(601, 269), 0);
  cv.r.line(-1e30f, -1e30f, 1e30f, 1e30f, 2);  // far off: clipped, no overflow
  cv.r.line(-1e30f, 5, -1e29f, 5, 2);          // wholly outside
  cv.r.line(std::nanf(""), 0, 0, 0, 2);
  // For the extreme and NaN coordinates the test does not fix which pixels are drawn, just that
  // those of colour 2 lie within the viewport.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (cv.at(x, y) == 2) {
        ASSERT_TRUE(cv.r.viewport().contains(x, y)) << x << "," << y;
      }
}

TEST(Boxes, OutlineWithCornersOnTheEndPoints) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  cv.r.box(10, 10, 20, 15, 6);
  for (auto [x, y] : {std::pair{10, 469}, {20, 469}, {10, 464}, {20, 464}}) EXPECT_EQ(cv.at(x, y), 6);
  EXPECT_EQ(cv.at(15, 466), 0) << "outline only";
  // The box covers 11 columns and 6 rows. The two full rows include the corners, so each side adds
  // only the 4 rows between them.
  EXPECT_EQ(cv.count(6), 2 * 11 + 2 * 4);
}

TEST(Viewport, BorderIsOnePixelOutsideAndDrawingStaysInside) {
  Canvas cv(12);
  cv.r.setViewport(200, 79, 600, 459, 14);
  EXPECT_EQ(cv.at(199, 78), 14);
  EXPECT_EQ(cv.at(601, 460), 14);
  EXPECT_EQ(cv.at(400, 78), 14);
  EXPECT_EQ(cv.at(200, 79), 0) << "the viewport itself is not framed";
  // The frame runs from column 199 to 601 and from row 78 to 460: two rows of 403 pixels, plus two
  // sides of 381 without the corners.
  EXPECT_EQ(cv.count(14), 2 * 403 + 2 * 381);
  cv.r.setWindow(-180, -90, 180, 90);
  cv.r.paint(0, 0, 1, 14);
  EXPECT_EQ(cv.count(1), 401 * 381);
  cv.r.clearViewport();
  EXPECT_EQ(cv.count(1), 0);
  EXPECT_EQ(cv.count(14), 2 * 403 + 2 * 381) << "clearing the viewport keeps the frame";
}

TEST(Viewport, PointColourOutsideIsMinusOne) {
  // One degree is more than a pixel here, so -181 falls on column 199 and latitude 91 on row 77,
  // both on or beyond the frame and outside the viewport.
  Canvas cv(12);
  cv.vgaMap();
  EXPECT_EQ(cv.r.pointColour(0, 0), 0);
  EXPECT_EQ(cv.r.pointColour(-181, 0), -1);
  EXPECT_EQ(cv.r.pointColour(0, 91), -1);
}

TEST(Fill, ColourFillsInsideAGapFreeBorderOnly) {
  Canvas cv(12);
  cv.vgaMap(-1);
  cv.r.box(-90, -45, 90, 45, 14);
  // The line spans the whole inner width, columns 301 to 499, and the fill starts above it. The
  // lower half is reached only if colour 7 does not stop the fill.
  cv.r.line(-89, 0, 89, 0, 7);  // another colour inside is painted over
  cv.r.paint(0, 10, 1, 14);
  const PixelPoint a = cv.r.toPixel(-90, 45), b = cv.r.toPixel(90, -45);
  // The box edges lie at columns 300 and 500 and rows 174 and 364, which leaves 199 x 189 = 37,611
  // pixels inside.
  const long inside = (b.x - a.x - 1) * (b.y - a.y - 1);
  EXPECT_EQ(cv.count(1), inside);
  EXPECT_EQ(cv.count(7), 0);
  EXPECT_EQ(cv.r.pointColour(-120, 0), 0) << "nothing leaked outside";
}

TEST(Fill, LeaksThroughAGapButNeverLeavesTheViewport) {
  Canvas cv(12);
  cv.vgaMap(14);
  cv.r.box(-90, -45, 90, 45, 14);
  // Plotted straight into the framebuffer to open exactly one pixel, (400, 174). Through it the
  // fill must reach the rest of the viewport and still stop at the viewport's edge.
  cv.fb.plot(400, static_cast<int>(cv.r.toPixel(0, 45).y), 0);  // a one-pixel gap in the top
  cv.r.paint(0, 0, 1, 14);
  EXPECT_EQ(cv.r.pointColour(-170, 80), 1);
  EXPECT_EQ(cv.at(100, 100), 0) << "outside the viewport";
  EXPECT_EQ(cv.at(199, 200), 14) << "the frame stays";
}

TEST(Fill, StartingOnTheBorderColourDoesNothing) {
  Canvas cv(12);
  cv.vgaMap(-1);
  cv.r.box(-90, -45, 90, 45, 14);
  // World (-90, 0) lies on the left side of the box, so the start pixel already has the border
  // colour.
  cv.r.paint(-90, 0, 1, 14);
  EXPECT_EQ(cv.count(1), 0);
  cv.r.paint(-300, 0, 1, 14);  // outside the viewport
  EXPECT_EQ(cv.count(1), 0);
}

TEST(Fill, TileIsAlignedToTheScreenAndFillsTheWholeArea) {
  Canvas cv(12);
  cv.vgaMap(-1);
  cv.r.box(-90, -45, 90, 45, 14);
  const ShadingTile tile = redTile();
  cv.r.paintTile(0, 0, tile, 14);
  const PixelPoint a = cv.r.toPixel(-90, 45), b = cv.r.toPixel(90, -45);
  for (long y = a.y + 1; y < b.y; ++y)
    for (long x = a.x + 1; x < b.x; ++x)
      ASSERT_EQ(cv.at(static_cast<int>(x), static_cast<int>(y)), tile[y & 7][x & 7]) << x << "," << y;
  EXPECT_EQ(cv.r.pointColour(-120, 0), 0);
}

TEST(Fill, TileHoldingTheBorderColourOrTheOldColourStillFillsAll) {
  // A pattern containing the border colour and the background colour must
  // neither stop the fill early nor make it run forever.
  Canvas cv(12);
  cv.vgaMap(-1);
  cv.r.box(-90, -45, 90, 45, 14);
  ShadingTile tile{};
  // Odd columns get 14, the border colour, and even ones 0, the colour the area already has. A
  // fill that judged pixels by their colour on screen could not tell its own work from a border or
  // from untouched ground.
  for (std::size_t row = 0; row < 8; ++row)
    for (std::size_t col = 0; col < 8; ++col) tile[row][col] = (col % 2) ? 14 : 0;
  cv.r.paintTile(0, 0, tile, 14);
  const PixelPoint a = cv.r.toPixel(-90, 45), b = cv.r.toPixel(90, -45);
  const long inside = (b.x - a.x - 1) * (b.y - a.y - 1);
  int tileBorderPixels = 0;
  for (long y = a.y + 1; y < b.y; ++y)
    for (long x = a.x + 1; x < b.x; ++x) tileBorderPixels += (x % 2) == 1;
  // The outline's 2 x 201 + 2 x 189 = 780 pixels are also colour 14 and are taken off first. What
  // remains must be the odd columns 301 to 499, 100 of them, over 189 rows: 18,900 pixels.
  EXPECT_EQ(cv.count(14) - (2 * (b.x - a.x + 1) + 2 * (b.y - a.y - 1)), tileBorderPixels);
  EXPECT_GT(inside, 0);
}

TEST(Fill, ColourFillOverATiledAreaRepaintsItAll) {
  // Seas on the sunlit side: tiled first, then filled with colour 1.
  Canvas cv(12);
  cv.vgaMap(14);
  // Neither tile colour, 4 or 12, is the border colour 14, so the second fill must run through
  // both as if they were one area.
  cv.r.paintTile(0, 0, redTile(), 14);
  cv.r.paint(0, 0, 1, 14);
  EXPECT_EQ(cv.count(1), 401 * 381);
}

TEST(Fill, WindingCorridorsAreFilledCompletely) {
  // A serpentine of one-pixel walls with alternate gaps at top and bottom:
  // a fill that only looks at one direction or recurses per pixel fails here.
  Canvas cv(12);
  cv.r.setViewport(0, 0, 639, 479, -1);
  for (int x = 2; x < 638; x += 2) {
    // The wall at column 2 is open at row 0, the one at column 4 at row 479, and so on in turn.
    // From the left edge the fill has to go up and down the full height again and again to reach
    // the right edge.
    const int gapY = (x / 2) % 2 ? 0 : 479;
    for (int y = 0; y < 480; ++y)
      if (y != gapY) cv.fb.plot(x, y, 14);
  }
  cv.r.setWindow(0, 0, 639, 479);
  cv.r.paint(0, 240, 1, 14);
  // Besides the walls only colour 1 may remain: any pixel left at 0 is a corridor the fill missed.
  EXPECT_EQ(cv.count(0), 0);
}

TEST(ColourReduction, TwoColourAndMonochromeModes) {
  struct Case {
    int mode, colour, pixel;
  } cases[] = {{2, 7, 1}, {2, 14, 0}, {2, 13, 1}, {11, 7, 1}, {3, 7, 1}, {10, 7, 3}, {10, 2, 2}, {12, 14, 14}, {9, 23, 7}};
  for (const Case& c : cases) {
    Canvas cv(c.mode);
    cv.r.line(0, 0, 0, 0, c.colour);
    EXPECT_EQ(cv.at(0, 0), c.pixel) << "mode " << c.mode << " colour " << c.colour;
  }
}

TEST(Images, CaptureAndPutRoundTripInEveryGraphicsMode) {
  for (int mode : {2, 3, 9, 10, 11, 12}) {
    Canvas cv(mode);
    // Viewport and window have the same size, so one world unit is one pixel: the column is 50 + x
    // and the row 20 + (130 - y).
    cv.r.setViewport(50, 20, 300, 150, -1);
    cv.r.setWindow(0, 0, 250, 130);
    // Seeding with the mode number makes the picture the same on each run. The 83 columns are no
    // multiple of 8, so the last byte of each plane row is partly used.
    std::mt19937 rng(static_cast<std::mt19937::result_type>(mode));
    for (int y = 30; y < 90; ++y)
      for (int x = 60; x < 143; ++x) cv.fb.plot(x, y, reduceColour(cv.g, static_cast<int>(rng() % 16)));
    const Framebuffer before = cv.fb;
    std::vector<std::uint16_t> image(32501);
    // World rectangle whose pixels are x 60..142, y 30..89.
    cv.r.getImage(10, 130 - 89 + 20, 92, 130 - 30 + 20, image);
    ASSERT_EQ(image[0], 83) << mode;
    ASSERT_EQ(image[1], 60) << mode;
    cv.r.clearViewport();
    // The point given is the image's lower left corner, here pixel (60, 89). Everything else on
    // the screen was blank, so the whole framebuffer can be compared with the copy.
    cv.r.putImageOr(10, 130 - 89 + 20, image);
    for (int y = 0; y < cv.fb.height(); ++y)
      for (int x = 0; x < cv.fb.width(); ++x) ASSERT_EQ(cv.at(x, y), before.at(x, y)) << mode << ":" << x << "," << y;
  }
}

TEST(Images, PutCombinesByOr) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  cv.fb.plot(10, 469, 2);
  std::vector<std::uint16_t> image(64);
  cv.r.getImage(10, 10, 11, 10, image);  // pixels (10, 469) and (11, 469)
  cv.fb.plot(10, 469, 9);
  cv.fb.plot(11, 469, 5);
  cv.r.putImageOr(10, 10, image);
  // The image holds 2 and 0. Over 9 the first gives binary 1001 or 0010 = 11; the second leaves
  // the 5 as it is.
  EXPECT_EQ(cv.at(10, 469), 9 | 2);
  EXPECT_EQ(cv.at(11, 469), 5) << "a zero pixel leaves the screen alone";
}

// The terminal shows intact cells as text: a put takes that only from the
// cells where it sets a pixel, not from every cell the image spans.
TEST(Images, PutMarksOnlyTheTextCellsUnderSetPixelsDrawnOver) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  cv.fb.plot(3, 479, 4);                                // text cell 0 of the bottom row
  for (int x = 16; x < 26; ++x) cv.fb.plot(x, 479, 4);  // cells 2 and 3
  std::vector<std::uint16_t> image(64);
  cv.r.getImage(0, 0, 39, 0, image);  // cells 0 to 4
  cv.fb.reset(cv.g);
  cv.r.putImageOr(0, 0, image);
  const int row = 479 / 16;  // mode 12 has 16-pixel cells
  const bool expected[] = {false, true, false, false, true};
  for (int col = 0; col < 5; ++col) EXPECT_EQ(cv.fb.cellIntact(row, col), expected[col]) << "cell " << col;
}

TEST(Images, ClassicByteLayoutWidthHeightThenPlanesPerRow) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  // Ten pixels of colour 1 (blue plane only) in one row.
  for (int x = 0; x < 10; ++x) cv.fb.plot(x, 479, 1);
  // Filled with ones beforehand, so that the zero bytes checked below must have been written by
  // getImage().
  std::vector<std::uint16_t> image(16, 0xFFFF);
  cv.r.getImage(0, 0, 9, 0, image);
  EXPECT_EQ(image[0], 10);
  EXPECT_EQ(image[1], 1);
  // The two header words, width and height, take the first four bytes.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data()) + 4;  // little-endian host
  // Ten pixels need two bytes per plane, leftmost pixel in the highest bit: eight ones, then two
  // ones and six padding zeros. Four planes make 8 bytes, or 4 words after the header.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xC0);
  for (int k = 2; k < 8; ++k) EXPECT_EQ(bytes[k], 0) << "planes green, red, intensity";
  EXPECT_EQ(imageWords(10, 1, 4), 2u + 4u);
}

TEST(Images, PutIsClippedToTheViewport) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) cv.fb.plot(x, y, 8);
  std::vector<std::uint16_t> image(32501);
  cv.r.getImage(0, 0, 99, 99, image);
  cv.fb.reset(cv.g);
  cv.r.setViewport(50, 50, 149, 149, -1);
  cv.r.setWindow(0, 0, 99, 99);
  // The lower left corner falls on pixel (0, 109), so the 100 x 100 image covers columns 0 to 99
  // and rows 10 to 109. The viewport starts at 50 in both directions, which leaves 50 columns and
  // 60 rows.
  cv.r.putImageOr(-50, 40, image);  // sticks out left and below
  EXPECT_EQ(cv.count(8), 50 * 60);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (cv.at(x, y)) {
        ASSERT_TRUE(cv.r.viewport().contains(x, y));
      }
}

TEST(Images, ShortArraysAreNeverOverrun) {
  Canvas cv(12);
  cv.r.setWindow(0, 0, 639, 479);
  // 30 pixels take 4 bytes per plane, 16 bytes per row; after the two header words the 16 left
  // hold 32 bytes.
  std::vector<std::uint16_t> image(18, 0);  // room for 2 rows of 30 pixels in 4 planes
  cv.r.getImage(0, 0, 29, 99, image);
  EXPECT_EQ(image[1], 2) << "only the rows that fit are taken";
  // One row of this width would need 75 bytes in each of 4 planes, 300 in all, against the 32 the
  // array has. The put must go by the array's size, not by its header.
  image[0] = 600;  // a header that claims more than the array holds
  image[1] = 400;
  cv.r.putImageOr(0, 0, image);
}

// Map viewports of the six graphics modes (pixel columns, pixel rows).
struct HalfMapCase {
  int mode, left, top, right, bottom;
  int westWidth, height;
};

class HalfMapFits : public testing::TestWithParam<HalfMapCase> {};

TEST_P(HalfMapFits, InThe32501WordArrayAndIts65000SavedBytes) {
  const HalfMapCase c = GetParam();
  Canvas cv(c.mode);
  cv.r.setViewport(c.left, c.top, c.right, c.bottom, 7);
  cv.r.setWindow(-180, -90, 180, 90);
  std::vector<std::uint16_t> image(kMapHalfWords, 0);
  // Latitude 89 instead of 90 leaves out the top of the map: in mode 12 the rows run from 81 to
  // 459, 379 of them, and the columns from 200 to 400, 201 of them.
  cv.r.getImage(-180, -90, 0, 89, image);
  EXPECT_EQ(image[0], c.westWidth);
  EXPECT_EQ(image[1], c.height) << "no row was cut";
  EXPECT_LE(imageWords(image[0], image[1], cv.g.planes) * 2, static_cast<std::size_t>(kMapHalfFileBytes));
  // The eastern half starts at longitude 0 and goes into the same array, so it must pass the same
  // size limits.
  cv.r.getImage(0, -90, 179, 89, image);
  EXPECT_EQ(image[1], c.height);
  EXPECT_LE(imageWords(image[0], image[1], cv.g.planes) * 2, static_cast<std::size_t>(kMapHalfFileBytes));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HalfMapFits,
    testing::Values(HalfMapCase{12, 200, 79, 600, 459, 201, 379},   // VGA
                    HalfMapCase{9, 200, 49, 600, 329, 201, 279},    // EGA
                    HalfMapCase{10, 200, 49, 600, 329, 201, 279},   // EGA monochrome
                    HalfMapCase{11, 200, 79, 600, 459, 201, 379},   // MCGA
                    HalfMapCase{2, 200, 24, 600, 189, 201, 165},    // CGA
                    HalfMapCase{3, 225, 47, 675, 327, 226, 279}));  // HERC

TEST(PlatformGraphics, TextScreenHasNoGraphics) {
  Session s;
  // A new session starts on the text screen. There the drawing calls must leave the text alone,
  // and pointColour() answers -1 as it does outside a viewport.
  s.p().print("x");
  s.p().line(0, 0, 100, 100, 15);
  s.p().clearViewport();
  EXPECT_EQ(s.p().pointColour(0, 0), -1);
  EXPECT_EQ(s.row(1), "x");
}

TEST(PlatformGraphics, ClearViewportForgetsTextInsideIt) {
  Session s;
  ASSERT_TRUE(s.p().enterMode(12));
  // With 80 columns on 640 pixels, column 30 starts at pixel 232, inside the viewport that begins
  // at 200, while "outside" ends at pixel 55. Both words share row 10, so the clearing must forget
  // part of a row and keep the rest.
  s.p().locate(10, 30);
  s.p().print("inside");
  s.p().locate(10, 1);
  s.p().print("outside");
  s.p().setViewport(200, 79, 600, 459, 14);
  s.p().clearViewport();
  EXPECT_EQ(s.row(10), "outside");
}

}  // namespace
}  // namespace quorix::test
