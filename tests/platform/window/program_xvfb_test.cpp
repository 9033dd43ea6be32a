// quorix87 itself in a window on a virtual X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorix {
namespace {

namespace fs = std::filesystem;

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
  // How many pixels of a colour lie in the window rows [top, bottom).
  int count(std::uint32_t colour, int top, int bottom) const {
    int n = 0;
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
      for (int x = 0; x < width; ++x) n += at(x, y) == colour;
    return n;
  }
};

bool readPpm(const fs::path& path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
  in.get();
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size())));
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ProgramUnderXvfb, TitleOptionsMapAndQuitInTheWindow) {
  for (const char* tool : {"xvfb-run", "xdotool", "import"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
  const fs::path out = fs::path(testing::TempDir()) / ("quorix-window-program-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1600x1200x24' bash '") + QUORIX_PROGRAM_SCRIPT +
                              "' '" + QUORIX_PROGRAM + "' '" + QUORIX_SOURCE_DIR + "/data' '" + out.string() + "' > '" +
                              (out / "run.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(out / "run.txt") << slurp(out / "program.out");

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
