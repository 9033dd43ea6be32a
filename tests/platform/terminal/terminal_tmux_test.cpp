// The terminal backend in tmux panes: the screen as the pane shows it, keys
// sent by tmux, the size checks, and the terminal modes after each way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../script_test_support.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using namespace test;

// Every number in the colour (SGR) sequences of a captured line.
std::set<int> sgrNumbers(const std::string& line) {
  // A set drops order and repeats: ESC[1;33;44m gives 1, 33 and 44, and a later 44 adds nothing.
  std::set<int> out;
  static const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), sgr); it != std::sregex_iterator(); ++it) {
    std::stringstream params((*it)[1].str());
    for (std::string p; std::getline(params, p, ';');) {
      // Parameters may be empty, as between two semicolons, and std::stoi would throw on them.
      if (!p.empty()) out.insert(std::stoi(p));
    }
  }
  return out;
}

// One run of the tmux script serves all checks (it takes some seconds).
class TmuxRun {
 public:
  TmuxRun() {
    out_ = freshOutputDir("quorix-terminal");
    // Only exit status 0 counts as a run whose files can be checked, so the test asserts ok()
    // first.
    ok_ = runScript("", QUORIX_TERMINAL_SCRIPT, {QUORIX_TERMINAL_CHECK, out_.string()}, out_) == 0;
  }
  // The captures go with the object, so checks and failure messages must read them while it lives.
  ~TmuxRun() { fs::remove_all(out_); }
  bool ok() const { return ok_; }
  fs::path file(const std::string& name) const { return out_ / name; }
  std::string rc(const std::string& name) const {
    std::string s = slurp(file(name + ".rc"));
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }
  void expectModesRestored(const std::string& name) const {
    const std::string before = slurp(file(name + ".before"));
    // Two empty captures would compare equal, so an empty one from before the run fails by itself.
    EXPECT_FALSE(before.empty()) << name;
    EXPECT_EQ(slurp(file(name + ".after")), before) << name << ": terminal modes changed";
  }

 private:
  fs::path out_;
  bool ok_ = false;
};

void checkScreen(const TmuxRun& run) {
  const auto screen = fileLines(run.file("keys.start.txt"));
  // ASSERT_GE leaves only this function; it guards the indexing up to screen[24].
  ASSERT_GE(screen.size(), 25u);
  EXPECT_EQ(screen[0].substr(0, 23), "QUORIX87 terminal check");
  // substr counts bytes: four box characters of three UTF-8 bytes each make 12.
  EXPECT_EQ(screen[1].substr(0, 12), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97");  // box drawing from code page 437
  EXPECT_EQ(screen[24].substr(0, 30), "F1 Prefix  F3 Lat/Lon  F9 Quit");
  // Row 15, yellow over blue: twenty half blocks, upper or (colours swapped) lower.
  const std::string row15 = screen[14].substr(40);
  int halves = 0;
  // Both half blocks take three bytes in UTF-8, and the first other character ends the count, so
  // the twenty must be adjacent.
  for (std::size_t at = 0; at + 3 <= row15.size(); at += 3) {
    const std::string ch = row15.substr(at, 3);
    if (ch != "\xE2\x96\x80" && ch != "\xE2\x96\x84") break;
    ++halves;
  }
  EXPECT_EQ(halves, 20) << "row 15: yellow over blue as half blocks: " << screen[14];

  const auto ansi = fileLines(run.file("keys.start.ansi"));
  ASSERT_GE(ansi.size(), 15u);
  const std::set<int> title = sgrNumbers(ansi[0]);
  EXPECT_TRUE(title.count(93) && title.count(44)) << "bright yellow on blue: " << ansi[0];
  // The picture in the pane's 256 colours: red AA0000 is 124, green 00AA00 is 34.
  const std::set<int> red = sgrNumbers(ansi[5]), green = sgrNumbers(ansi[11]);
  // 48;5;n sets background n of 256 colours; the set keeps no order, so this asks only that the
  // three numbers occur somewhere in the line.
  EXPECT_TRUE(red.count(48) && red.count(5) && red.count(124)) << "red graphics behind row 6: " << ansi[5];
  EXPECT_TRUE(green.count(48) && green.count(5) && green.count(34)) << "green graphics behind row 12: " << ansi[11];
}

void checkEightColours(const TmuxRun& run) {
  // Yellow is brown made bold; blue stays blue.
  const auto ansi = fileLines(run.file("eight.start.ansi"));
  ASSERT_GE(ansi.size(), 12u);
  const std::set<int> title = sgrNumbers(ansi[0]);
  EXPECT_TRUE(title.count(1) && title.count(33) && title.count(44)) << ansi[0];
  // 41 is the red background of the basic eight colours, in place of the 48;5;124 expected in the
  // 256-colour pane.
  EXPECT_TRUE(sgrNumbers(ansi[5]).count(41)) << ansi[5];
  EXPECT_EQ(run.rc("eight"), "0");
  run.expectModesRestored("eight");
}

void checkKeys(const TmuxRun& run) {
  // The whole log is compared, so a lost, extra or swapped key fails. EXT 61 is F3, counting from
  // F1 at 59, and CP437 130 is 0x82, the byte for é.
  const std::vector<std::string> expected = {"READY", "EXT 61", "CHAR W", "CHAR 1", "CP437 130",
                                             "ENTER", "BKSP",   "EXT 68", "ESC"};
  EXPECT_EQ(fileLines(run.file("keys.log")), expected);
  const auto typed = fileLines(run.file("keys.typed.txt"));
  ASSERT_GE(typed.size(), 3u);
  // F10 is still the last key here though ESC ends the log, so this capture has to precede Escape.
  EXPECT_EQ(typed[2].substr(0, 16), "Last key: EXT 68");
}

void checkResize(const TmuxRun& run) {
  const std::string shrunk = slurp(run.file("keys.shrunk.txt"));
  EXPECT_NE(shrunk.find("Make the terminal at least 80 x 25 characters."), std::string::npos) << shrunk;
  const auto regrown = fileLines(run.file("keys.regrown.txt"));
  ASSERT_GE(regrown.size(), 25u);
  EXPECT_EQ(regrown[0].substr(0, 23), "QUORIX87 terminal check");
  // The same row as before the shrinking: resizing must neither lose the last key nor count as
  // one.
  EXPECT_EQ(regrown[2].substr(0, 16), "Last key: EXT 68");
  EXPECT_EQ(regrown[24].substr(0, 30), "F1 Prefix  F3 Lat/Lon  F9 Quit");
}

void checkTooSmall(const TmuxRun& run) {
  EXPECT_EQ(run.rc("small"), "1");
  EXPECT_NE(slurp(run.file("small.end.txt")).find("The terminal is 70 x 20 characters; QUORIX87 needs at least 80 x 25."),
            std::string::npos)
      << slurp(run.file("small.end.txt"));
  // 100 columns are enough here, so the 25 rows alone, short of 30, must cause the refusal.
  EXPECT_EQ(run.rc("rows"), "1");
  EXPECT_NE(slurp(run.file("rows.end.txt")).find("The terminal is 100 x 25 characters; QUORIX87 needs at least 80 x 30."),
            std::string::npos)
      << slurp(run.file("rows.end.txt"));
  run.expectModesRestored("small");
  run.expectModesRestored("rows");
}

void checkWaysOut(const TmuxRun& run) {
  struct Case {
    const char* name;
    const char* status;
  };
  // 134 and 130 follow the shell's rule of 128 plus the signal number: SIGABRT is 6, SIGINT 2.
  const Case cases[] = {{"keys", "0"}, {"exit", "0"}, {"abort", "134"}, {"interrupt", "130"}};
  for (const Case& c : cases) {
    EXPECT_EQ(run.rc(c.name), c.status) << c.name;
    run.expectModesRestored(c.name);
    // This file is read without rc(), so the newline is part of the expected text.
    EXPECT_EQ(slurp(run.file(std::string(c.name) + ".alternate")), "0\n") << c.name << ": left on the alternate screen";
  }
}

TEST(TerminalInTmux, ScreenKeysSizeChecksAndEveryWayOut) {
  if (const char* tool = missingTool({"tmux"})) GTEST_SKIP() << tool << " is not installed";
  const TmuxRun run;
  ASSERT_TRUE(run.ok()) << slurp(run.file("run.txt"));
  {
    // Each trace lasts to the end of its block; a failed ASSERT in a check ends that check alone
    // and the next ones still run.
    SCOPED_TRACE("the screen: text in place, graphics as symbols, colours");
    checkScreen(run);
  }
  {
    SCOPED_TRACE("a terminal of eight colours");
    checkEightColours(run);
  }
  {
    SCOPED_TRACE("keys sent by tmux arrive as classic keystrokes");
    checkKeys(run);
  }
  {
    SCOPED_TRACE("a resize below the size shows a notice, and back the screen");
    checkResize(run);
  }
  {
    SCOPED_TRACE("a terminal too small ends with a message and status 1");
    checkTooSmall(run);
  }
  {
    SCOPED_TRACE("Escape, exit(), abort and Ctrl+C all restore the terminal");
    checkWaysOut(run);
  }
}

}  // namespace
}  // namespace quorix
