// quorix87 itself in a tmux pane with the terminal backend: a whole session
// from the title to a prediction and Quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

// The first row holding `text`, or -1.
int rowOf(const std::vector<std::string>& screen, const std::string& text) {
  for (std::size_t r = 0; r < screen.size(); ++r) {
    if (screen[r].find(text) != std::string::npos) return static_cast<int>(r);
  }
  return -1;
}

TEST(ProgramInTmux, SessionFromTitleToPredictionAndQuit) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT, {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string()},
                      out),
            0) << slurp(out / "run.txt");
  const std::string stuck = slurp(out / "stuck.txt");
  EXPECT_TRUE(stuck.empty()) << slurp(out / "run.txt") << "\n" << stuck;

  {
    SCOPED_TRACE("the title at its rows and columns, in yellow");
    const auto title = linesOf(slurp(out / "title.txt"));
    const int row = rowOf(title, "QUORIX87 v7.1");
    ASSERT_GE(row, 0) << slurp(out / "title.txt");
    EXPECT_EQ(title[row].find("QUORIX87 v7.1 8/10/91"), 27u) << title[row];
    const auto ansi = linesOf(slurp(out / "title.ansi"));
    ASSERT_GT(static_cast<int>(ansi.size()), row);
    EXPECT_NE(ansi[row].find("93m"), std::string::npos) << ansi[row];
  }
  {
    SCOPED_TRACE("the prediction: header, signal table, function-key bar, map");
    const std::string text = slurp(out / "prediction.txt");
    const auto screen = linesOf(text);
    ASSERT_GE(screen.size(), 30u) << text;
    EXPECT_EQ(screen[0].find("Predicting Short Path to"), 0u) << text;
    EXPECT_EQ(screen[1].find("Range="), 0u) << text;
    EXPECT_NE(screen[1].find("Fmuf="), std::string::npos) << text;
    EXPECT_EQ(screen[2].find("Az="), 0u) << text;
    EXPECT_GE(rowOf(screen, "Signal Predictions (dB)"), 3) << text;
    EXPECT_GE(rowOf(screen, "Freq  Lref  Labs Prcv"), 4) << text;
    // VGA: 30 text rows, the bar on the last.
    EXPECT_EQ(screen[29].find(" F1Pfx F2Ctry F3Lat/Lon"), 0u) << text;
    EXPECT_NE(screen[29].find("F9Quit"), std::string::npos) << text;
    // Symbols (block elements, braille, box drawing: all of U+2500..U+28FF
    // begin with E2 94..A3 in UTF-8).
    int symbols = 0;
    for (int r = 4; r < 29; ++r) {
      for (std::size_t at = screen[r].find('\xE2'); at != std::string::npos; at = screen[r].find('\xE2', at + 1)) {
        const auto second = static_cast<unsigned char>(screen[r][at + 1]);
        symbols += second >= 0x94 && second <= 0xA3;
      }
    }
    EXPECT_GT(symbols, 200) << "the map's coasts and lines as symbols";
  }
  {
    SCOPED_TRACE("Quit ends with status 0 and the terminal as it was");
    EXPECT_EQ(slurp(out / "program.rc"), "0\n");
    const std::string before = slurp(out / "program.before");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(slurp(out / "program.after"), before) << "terminal modes changed";
    EXPECT_EQ(slurp(out / "program.alternate"), "0\n");
  }
  fs::remove_all(out);
}

TEST(ProgramInTmux, ModeTooTallForTheTerminalIsRefusedAndAnotherChosen) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-small");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "small"}, out),
            0) << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  // 80 x 25 cannot hold VGA's 30 rows: the video error screen, not an exit.
  EXPECT_NE(slurp(out / "refused.txt").find("The Selected Video Mode ( VGA ) is not possible on your Machine."),
            std::string::npos)
      << slurp(out / "refused.txt");
  // EGA's 25 rows fit: the map screen with the bar on the last row.
  const auto screen = linesOf(slurp(out / "map.txt"));
  ASSERT_GE(screen.size(), 25u);
  EXPECT_EQ(screen[24].find(" F1Pfx F2Ctry"), 0u) << slurp(out / "map.txt");
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  fs::remove_all(out);
}

TEST(ProgramInTmux, PrinterFailureMessageWaitsUntilTheScreenIsGivenBack) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const fs::path out = freshOutputDir("quorix-program-printer");
  ASSERT_EQ(runScript("", QUORIX_PROGRAM_SCRIPT,
                      {QUORIX_PROGRAM, std::string(QUORIX_SOURCE_DIR) + "/data", out.string(), "printer"}, out),
            0) << slurp(out / "run.txt");
  EXPECT_TRUE(slurp(out / "stuck.txt").empty()) << slurp(out / "run.txt") << "\n" << slurp(out / "stuck.txt");
  const std::string message = "quorix87: printer: 'false' failed with status 1; page saved to QUORIX.PRN";
  const std::string during = slurp(out / "prediction.txt");
  EXPECT_NE(during.find("Predicting Short Path"), std::string::npos) << during;
  EXPECT_EQ(during.find("quorix87:"), std::string::npos) << "the message was written over the screen:\n" << during;
  const std::string after = slurp(out / "after.txt");
  EXPECT_NE(after.find(message), std::string::npos) << "the message was lost:\n" << after;
  EXPECT_EQ(slurp(out / "program.rc"), "0\n");
  EXPECT_EQ(slurp(out / "program.after"), slurp(out / "program.before")) << "terminal modes changed";
  EXPECT_FALSE(slurp(out / "run/QUORIX.PRN").empty()) << "the page was not kept";
  fs::remove_all(out);
}

}  // namespace
}  // namespace quorix
