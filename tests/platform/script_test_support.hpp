#pragma once
// Helpers of the tests that drive a built program through a shell script
// (tmux panes, a virtual X server) and read back what the script saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "../support/file_text.hpp"
#include "core/grid_index.hpp"

namespace quorix::test {

namespace fs = std::filesystem;

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline std::vector<std::string> fileLines(const fs::path& path) { return linesOf(slurp(path)); }

// The first of `tools` not on the PATH, or nullptr when all are there; a
// test without them is skipped rather than failed.
// The standard 16-colour number nearest to 0xRRGGBB (plain distance): how a
// terminal's captured cell or pixel is compared with the headless screen.
inline int nearestEga(std::uint32_t rgb) {
  static const std::uint32_t kEga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                         0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long a = static_cast<long>((rgb >> shift) & 0xFF), b = static_cast<long>((kEga[i] >> shift) & 0xFF);
      d += (a - b) * (a - b);
    }
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

inline const char* missingTool(std::initializer_list<const char*> tools) {
  for (const char* tool : tools) {
    if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0) return tool;
  }
  return nullptr;
}

// An empty folder of this process under the test temporary folder.
inline fs::path freshOutputDir(const std::string& name) {
  fs::path out = fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  return out;
}

// xvfb-run on a virtual screen of `size` ("1280x1024x24"), as a launcher
// for runScript.  Its free-display search starts at a number of this
// process's own: test runs started at the same moment all starting at 99
// took the same display and lost the race.
inline std::string virtualScreen(const std::string& size) {
  return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 3000) + " -s '-screen 0 " + size + "' ";
}

// Runs `bash script args...` behind `launcher` (empty, or a wrapper such as
// xvfb-run with its options and a trailing space), everything it prints
// going to run.txt in `out`; the shell's status.
inline int runScript(const std::string& launcher, const char* script, std::initializer_list<std::string> args,
                     const fs::path& out) {
  std::string command = launcher + "bash '" + script + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " > '" + (out / "run.txt").string() + "' 2>&1";
  return std::system(command.c_str());
}

// A screenshot as 0xRRGGBB pixels.
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = quorix::gridIndex(y, x, width) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
  // How many pixels of a colour lie in the rows [top, bottom).
  int count(std::uint32_t colour, int top, int bottom) const {
    int n = 0;
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
      for (int x = 0; x < width; ++x) n += at(x, y) == colour;
    return n;
  }
};

// A binary PPM (P6, maximum 255) as the screenshot tool writes it.
inline bool readPpm(const fs::path& path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
  in.get();
  shot.rgb.resize(quorix::gridSize(shot.height, shot.width) * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size())));
}

}  // namespace quorix::test
