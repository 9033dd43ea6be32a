// quorix87 itself in an xterm that has sixel graphics (a VT340 under a
// virtual X server): the map comes as an image, pixel for pixel the
// headless screen's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

TEST(ProgramInXterm, TheMapIsASixelImageAtFullResolution) {
  if (const char* tool = missingTool({"xvfb-run", "xterm", "xdotool", "import", "convert"})) {
    GTEST_SKIP() << tool << " is not installed";
  }
  const fs::path out = freshOutputDir("quorix-program-sixel");
  ASSERT_EQ(runScript(virtualScreen("1280x1024x24"), QUORIX_PROGRAM_SIXEL_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string()}, out),
            0) << slurp(out / "run.txt");
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  Shot term, headless;
  ASSERT_TRUE(readPpm(out / "xterm.ppm", term)) << slurp(out / "run.txt");
  ASSERT_TRUE(readPpm(out / "map.ppm", headless)) << slurp(out / "run.txt");
  ASSERT_EQ(headless.width, 640);
  // 80 x 30 cells of the 10 x 20 font, no border: the mode's own size, so
  // the picture is not grown.
  const int cw = term.width / 80, ch = term.height / 30;
  ASSERT_EQ(cw, 10);
  ASSERT_EQ(ch, 20);
  // The picture is the map viewport with its frame: rows 5..29, columns
  // 26..76 (pixels 200..607 x 64..463 of the screen), sent as one image of
  // 51 x 25 cells, its height whole bands of six (498 of 500 rows).
  const int imageWidth = 51 * cw, imageHeight = 25 * ch / 6 * 6;
  int pixels = 0, same = 0, detail = 0, detailSame = 0;
  // Inside the frame (rows 6..29, columns 26..75), every pixel of the image.
  for (int y = 5 * ch; y < 29 * ch && y - 4 * ch < imageHeight; ++y) {
    for (int x = 25 * cw; x < 75 * cw; ++x) {
      const int sx = 200 + (x - 25 * cw) * 408 / imageWidth, sy = 64 + (y - 4 * ch) * 400 / imageHeight;
      const int want = nearestEga(headless.at(sx, sy)), got = nearestEga(term.at(x, y));
      ++pixels;
      same += want == got;
      // Fine detail: a pixel unlike the one to its left and above it
      // (coasts, borders, the grid, the terminator, the tiles).
      if (want != nearestEga(headless.at(sx - 1, sy)) && want != nearestEga(headless.at(sx, sy - 1))) {
        ++detail;
        detailSame += want == got;
      }
    }
  }
  EXPECT_GE(same * 100, pixels * 98) << same << " of " << pixels << " pixels as headless";
  EXPECT_GT(detail, 5000);
  EXPECT_GE(detailSame * 100, detail * 90) << detailSame << " of " << detail << " pixels of fine detail";
  fs::remove_all(out);
}

// In a 160 x 50 xterm the map grows, but a sixel image no wider than 800
// pixels (xterm as a VT340 tears wider ones): 80 x 38 cells, the emulated
// map scaled into them, still pixel for pixel the headless screen's.
TEST(ProgramInXterm, TheGrownMapIsAWholeSixelImageAtMost800PixelsWide) {
  if (const char* tool = missingTool({"xvfb-run", "xterm", "xdotool", "import", "convert"})) {
    GTEST_SKIP() << tool << " is not installed";
  }
  const fs::path out = freshOutputDir("quorix-program-sixel-wide");
  ASSERT_EQ(runScript(virtualScreen("1920x1200x24"), QUORIX_PROGRAM_SIXEL_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "160x50"}, out),
            0)
      << slurp(out / "run.txt");
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  Shot term, headless;
  ASSERT_TRUE(readPpm(out / "xterm.ppm", term)) << slurp(out / "run.txt");
  ASSERT_TRUE(readPpm(out / "map.ppm", headless)) << slurp(out / "run.txt");
  const int cw = term.width / 160, ch = term.height / 50;
  ASSERT_EQ(cw, 10);
  ASSERT_EQ(ch, 20);
  // The picture (52 x 25 cells from row 5, column 25, with the frame's
  // left line: screen pixels 192..607 x 64..463) grown by 80 / 52 to 80 x
  // 38 cells, whole bands of six.
  // Each image pixel is a pixel of the grown picture (80 x 38 cells of the
  // emulated 8 x 16: 640 x 608), each of those an emulated pixel, both by
  // nearest pixel.
  const int imageWidth = 80 * cw, imageHeight = 38 * ch / 6 * 6;
  int pixels = 0, same = 0;
  for (int y = 4 * ch + ch; y < 4 * ch + imageHeight - ch; ++y) {
    for (int x = 24 * cw + cw; x < 24 * cw + imageWidth - cw; ++x) {
      const int gx = (x - 24 * cw) * 640 / imageWidth, gy = (y - 4 * ch) * 608 / imageHeight;
      const int sx = 192 + gx * 416 / 640, sy = 64 + gy * 400 / 608;
      ++pixels;
      same += nearestEga(headless.at(sx, sy)) == nearestEga(term.at(x, y));
    }
  }
  EXPECT_GE(same * 100, pixels * 98) << same << " of " << pixels << " pixels as headless";
  // Nothing of the picture right of its 80 columns.
  int beyond = 0;
  for (int y = 5 * ch; y < 40 * ch; ++y)
    for (int x = 105 * cw; x < 160 * cw; ++x) beyond += nearestEga(term.at(x, y)) != 0;
  EXPECT_EQ(beyond, 0);
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
