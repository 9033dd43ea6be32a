// The window backend on a real (virtual) X server: typing with xdotool, the
// picture checked in screenshots of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorix {
namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

// A binary PPM (P6, maximum 255) as the screenshot tool writes it.
bool readPpm(const std::filesystem::path& path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
  in.get();
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size())));
}

bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(WindowUnderXvfb, ShowsTheScreenTakesKeysResizesAndBlinks) {
  for (const char* tool : {"xvfb-run", "xdotool", "import"}) {
    if (!haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  const std::filesystem::path out =
      std::filesystem::path(testing::TempDir()) / ("quorix-window-" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1600x1200x24' bash '") + QUORIX_WINDOW_SCRIPT +
                              "' '" + QUORIX_WINDOW_CHECK + "' '" + out.string() + "' > '" + (out / "run.txt").string() +
                              "' 2>&1";
  const int rc = std::system(command.c_str());
  std::ifstream runLog(out / "run.txt");
  std::stringstream runText;
  runText << runLog.rdbuf();
  ASSERT_EQ(rc, 0) << runText.str();

  const std::vector<std::string> expectedLog = {"READY",  "CHAR W", "CHAR 1", "CHAR a", "EXT 59", "EXT 61",
                                                "EXT 68", "ENTER",  "BKSP",   "EXT 60", "EXT 62", "ESC",
                                                "exit 0"};
  EXPECT_EQ(lines(out / "keys.log"), expectedLog) << runText.str();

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
