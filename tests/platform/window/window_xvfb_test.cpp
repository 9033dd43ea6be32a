// The window backend on a real (virtual) X server: typing with xdotool, the
// picture checked in screenshots of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

using namespace test;

TEST(WindowUnderXvfb, ShowsTheScreenTakesKeysResizesAndBlinks) {
  if (const char* tool = missingTool({"xvfb-run", "xdotool", "import"})) GTEST_SKIP() << tool << " is not installed";
  const std::filesystem::path out = freshOutputDir("quorix-window");
  const int rc = runScript(virtualScreen("1600x1200x24"), QUORIX_WINDOW_SCRIPT,
                           {QUORIX_WINDOW_CHECK, out.string()}, out);
  const std::string runText = slurp(out / "run.txt");
  ASSERT_EQ(rc, 0) << runText;

  const std::vector<std::string> expectedLog = {"READY",  "CHAR W", "CHAR 1", "CHAR a", "EXT 59", "EXT 61",
                                                "EXT 68", "ENTER",  "BKSP",   "EXT 60", "EXT 62", "ESC",
                                                "exit 0"};
  EXPECT_EQ(fileLines(out / "keys.log"), expectedLog) << runText;

  Shot shot;
  // One 4:3 step: the 350-line screen is stretched to the window's 480 rows.
  ASSERT_TRUE(readPpm(out / "bands.ppm", shot));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_EQ(shot.at(5, 5), 0x0000AAu);
  EXPECT_EQ(shot.at(634, 5), 0xFFFF55u);
  EXPECT_EQ(shot.at(5, 476), 0x0000AAu);
  EXPECT_EQ(shot.at(634, 476), 0xFFFF55u);

  ASSERT_TRUE(readPpm(out / "red.ppm", shot));
  EXPECT_EQ(shot.at(320, 240), 0xAA0000u);

  // 1300 x 1000 holds two steps: 1280 x 960, centred, black around it.
  ASSERT_TRUE(readPpm(out / "big.ppm", shot));
  ASSERT_EQ(shot.width, 1300);
  ASSERT_EQ(shot.height, 1000);
  EXPECT_EQ(shot.at(4, 500), 0x000000u);
  EXPECT_EQ(shot.at(14, 24), 0xAA0000u);
  EXPECT_EQ(shot.at(1285, 975), 0xAA0000u);
  EXPECT_EQ(shot.at(650, 995), 0x000000u);

  // The blinking cell (row 1, column 1: 16 x 38 window pixels from (10, 20))
  // shows its white character and its red background by turns.
  std::set<std::uint32_t> seen;
  for (int i = 1; i <= 10; ++i) {
    if (readPpm(out / ("blink" + std::to_string(i) + ".ppm"), shot)) seen.insert(shot.at(17, 38));
  }
  EXPECT_TRUE(seen.count(0xFFFFFFu)) << "the character was never shown";
  EXPECT_TRUE(seen.count(0xAA0000u)) << "the character never blinked off";
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace quorix
