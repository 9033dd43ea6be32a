// quorix87 itself in a tmux pane with the terminal backend.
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

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ProgramInTmux, TitleScreenInTheTerminalThenAKeyAndTheTerminalRestored) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const fs::path out = fs::path(testing::TempDir()) / ("quorix-program-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string command = std::string("bash '") + QUORIX_PROGRAM_SCRIPT + "' '" + QUORIX_PROGRAM + "' '" +
                              QUORIX_SOURCE_DIR + "/data' '" + out.string() + "' > '" + (out / "run.txt").string() +
                              "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << slurp(out / "run.txt");

  // The title's rows at the rows and columns the program printed them.
  const auto title = lines(slurp(out / "title.txt"));
  ASSERT_GE(title.size(), 25u);
  std::size_t row = 0;
  while (row < title.size() && title[row].find("QUORIX87 v7.1") == std::string::npos) ++row;
  ASSERT_LT(row, title.size()) << slurp(out / "title.txt");
  EXPECT_EQ(title[row].find("QUORIX87 v7.1 8/10/91"), 27u) << title[row];
  EXPECT_NE(slurp(out / "title.txt").find("Hit any key to proceed"), std::string::npos);
  const auto ansi = lines(slurp(out / "title.ansi"));
  ASSERT_GT(ansi.size(), row);
  EXPECT_NE(ansi[row].find("93m"), std::string::npos) << "the title in yellow: " << ansi[row];

  EXPECT_EQ(slurp(out / "after-key.txt").find("Hit any key to proceed"), std::string::npos) << "a key left the title";

  // The run ends by itself after the start-up chain it has, or by Ctrl+C.
  const std::string rc = slurp(out / "program.rc");
  EXPECT_TRUE(rc == "0\n" || rc == "130\n") << rc;
  const std::string before = slurp(out / "program.before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(slurp(out / "program.after"), before) << "terminal modes changed";
  EXPECT_EQ(slurp(out / "program.alternate"), "0\n");
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
