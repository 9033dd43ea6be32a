// quorix87 itself in a window on a virtual X server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

TEST(ProgramUnderXvfb, TitleOptionsMapAndQuitInTheWindow) {
  if (const char* tool = missingTool({"xvfb-run", "xdotool", "import"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-window-program");
  ASSERT_EQ(runScript(virtualScreen("1600x1200x24"), QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string()}, out),
            0) << slurp(out / "run.txt") << slurp(out / "program.out");

  Shot title;
  ASSERT_TRUE(readPpm(out / "title.ppm", title));
  // A 1600 x 1200 desktop holds two 4:3 steps: 1280 x 960, and the 400-line
  // text screen stretched to it (2.4 window rows a screen row).  The title
  // is yellow in text rows 2..7; the top row is blank.
  ASSERT_EQ(title.width, 1280);
  ASSERT_EQ(title.height, 960);
  EXPECT_GT(title.count(0xFFFF55, 38, 269), 2000);
  EXPECT_EQ(title.count(0xFFFF55, 0, 36), 0);

  Shot map;
  ASSERT_TRUE(readPpm(out / "map.ppm", map));
  ASSERT_EQ(map.width, 1280);
  ASSERT_EQ(map.height, 960);
  // VGA at two steps, pixel for pixel doubled: the map viewport is screen
  // rows 79..459, columns 200..600; its frame and coastlines are yellow.
  int inside = 0, left = 0;
  for (int y = 2 * 80; y < 2 * 459; ++y) {
    for (int x = 0; x < 1280; ++x) {
      if (map.at(x, y) != 0xFFFF55u) continue;
      if (x >= 2 * 200 && x <= 2 * 600 + 1) ++inside;
      else if (x < 2 * 190) ++left;
    }
  }
  EXPECT_GT(inside, 5000) << "the map's frame and coastlines";
  EXPECT_EQ(left, 0) << "nothing yellow in the input panel before a prediction";
  EXPECT_GT(map.count(0xFFFF55, 928, 960), 1000) << "the function-key bar on row 30";

  EXPECT_EQ(slurp(out / "program.rc"), "0\n") << "F9 quits with status 0" << slurp(out / "program.out");
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
