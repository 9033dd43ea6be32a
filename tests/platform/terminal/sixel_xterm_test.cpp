// Sixel graphics for real: the terminal check program in an xterm emulating
// a VT340 under a virtual X server.  Stripes two pixels wide are too fine
// for half blocks; only the sixel image shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

TEST(SixelInXterm, GraphicsAreRealPixelsWhenTheTerminalOffersSixel) {
  if (const char* tool = missingTool({"xvfb-run", "xterm", "xdotool", "import"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-sixel");
  ASSERT_EQ(runScript(virtualScreen("1280x1024x24"), QUORIX_SIXEL_SCRIPT, {QUORIX_TERMINAL_CHECK, out.string()},
                      out),
            0) << slurp(out / "run.txt");
  EXPECT_EQ(slurp(out / "sixel.rc"), "0\n");

  Shot shot;
  ASSERT_TRUE(readPpm(out / "sixel.ppm", shot)) << slurp(out / "run.txt");
  // Find the stripes: the rows where light red and light green alternate
  // most often.  Twenty cells of half blocks could change colour at most 20
  // times a row; the image's 80 stripes change far more often.  (The
  // terminal rounds the image's colours a little: FF5555 may show as FF5454.)
  const auto stripe = [](std::uint32_t c) {
    const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
    if (r > 0xC0 && g > 0x40 && g < 0x70 && b > 0x40 && b < 0x70) return 1;  // light red
    if (g > 0xC0 && r > 0x40 && r < 0x70 && b > 0x40 && b < 0x70) return 2;  // light green
    return 0;
  };
  int bestChanges = 0;
  for (int y = 0; y < shot.height; ++y) {
    int changes = 0, last = 0;
    for (int x = 0; x < shot.width; ++x) {
      const int c = stripe(shot.at(x, y));
      if (c == 0) continue;
      if (last != 0 && c != last) ++changes;
      last = c;
    }
    bestChanges = std::max(bestChanges, changes);
  }
  EXPECT_GT(bestChanges, 40) << "no sixel image: the stripes were not drawn as pixels";
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
