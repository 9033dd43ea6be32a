// Sixel graphics for real: the terminal check program in an xterm emulating
// a VT340 under a virtual X server.  Stripes two pixels wide are too fine
// for half blocks; only the sixel image shows them.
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

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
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

TEST(SixelInXterm, GraphicsAreRealPixelsWhenTheTerminalOffersSixel) {
  for (const char* tool : {"xvfb-run", "xterm", "xdotool", "import"}) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
  const fs::path out = fs::path(testing::TempDir()) / ("quorix-sixel-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x1024x24' bash '") + QUORIX_SIXEL_SCRIPT +
                              "' '" + QUORIX_TERMINAL_CHECK + "' '" + out.string() + "' > '" +
                              (out / "run.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(out / "run.txt");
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
