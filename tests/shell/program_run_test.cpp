// End to end: the built quorix87 run headless, its title screen picture and
// text dump checked, and the exit statuses of a used-up or bad script.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/grid_index.hpp"
#include "platform/backend_options.hpp"
#include "platform/headless/headless.hpp"
#include "../platform/platform_session.hpp"
#include "shell/title_screen.hpp"

namespace quorix::test {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB per pixel
  std::uint32_t at(int x, int y) const { return rgb[gridIndex(y, x, width)]; }
};

// Gives a picture of 0 by 0 when the file is missing or cannot be decoded. Callers must therefore
// assert the size before they ask for a pixel.
Picture readPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    p.rgb.push_back(static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]));
  return p;
}

// A status of -1 means that the command did not exit normally.
struct RunResult {
  int status = -1;
  std::string errors;
};

// Runs the program through the shell with dir as its working directory, so relative names in args,
// such as keys.txt, are found there. The args are passed unquoted, which lets a caller put quotes
// and redirections in them. Error output is read back from errors.txt, which each run overwrites.
RunResult runProgram(const fs::path& dir, const std::string& args) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(QUORIX_BINARY_DIR) + "/quorix87' " + args +
                          " 2> errors.txt";
  const int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.errors = readBytes(dir / "errors.txt");
  return r;
}

// Gives a test a scratch directory for the files of its run; it is removed afterwards even when an
// assertion has ended the test early.
class QuorixBinary : public testing::Test {
 protected:
  fs::path dir = scratchDir("run");
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before the program is started.
  void writeKeys(const std::string& keys) { std::ofstream(dir / "keys.txt", std::ios::binary) << keys; }
};

TEST_F(QuorixBinary, TitleScreenPictureAndTextDump) {
  writeKeys("{SHOT title}\nx");
  const RunResult r = runProgram(dir, "--backend=headless --keys keys.txt --shots shots --clock \"08-10-1991 10:00:00\"");
  // After the title the run goes on to screens this script has no keys for.
  ASSERT_TRUE(r.status == 0 || r.status == 2) << r.status << ": " << r.errors;
  // The title is 26 lines on 25 rows: the first empty line scrolled away.
  const auto& lines = titleScreenLines();
  // The expected dump is the title without its first line, with trailing blanks cut from each row.
  // For a row of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so the
  // whole row is erased.
  std::string want;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    line.erase(line.find_last_not_of(' ') + 1);
    want += line + "\n";
  }
  EXPECT_EQ(readBytes(dir / "shots/title.txt"), want);
  // Both sides of the comparison above would follow a change in the title lines; this literal
  // start of the dump would not. Finding it with rfind at position 0 makes it a prefix test.
  EXPECT_EQ(readBytes(dir / "shots/title.txt").rfind("\n                           QUORIX87 v7.1 8/10/91\n               DX", 0), 0u);

  const Picture pic = readPng(dir / "shots/title.png");
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 400);
  // Yellow text on black: row 2 holds "QUORIX87" from column 28.
  int yellow = 0, other = 0;
  // A text row is 400 / 25 = 16 pixels high, so row 2 covers pixel rows 16 to 31. Columns 28 to 35
  // are 8 pixels wide each and cover x from 216 to 279.
  for (int y = 16; y < 32; ++y)
    for (int x = 27 * 8; x < 35 * 8; ++x) {
      const std::uint32_t c = pic.at(x, y);
      if (c == 0xFFFF55) ++yellow;
      else if (c != 0x000000) ++other;
    }
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(other, 0);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(pic.at(x, 0), 0x000000u) << "row 1 is empty";
}

TEST_F(QuorixBinary, ScriptUsedUpAtTheTitleEndsWithStatus2AndOneLine) {
  writeKeys("");
  std::ofstream(dir / "QUORIX.DEF") << "";  // the operator's own folder: no data-folder notice
  const RunResult r = runProgram(dir, "--backend=headless --keys keys.txt");
  EXPECT_EQ(r.status, 2);
  // The whole error output is compared, so one additional notice would fail the test.
  EXPECT_EQ(r.errors, "quorix87: key script used up while the program waits for a key\n");
}

// Copies the shipped data into the run's folder (the operator's own folder).
void copyShippedData(const fs::path& dir) {
  for (const char* f : {"QUORIX.DEF", "QUORIX.ATL", "PREFIX.ATL", "WORLD.ALL", "SEA-MAP.DAT"})
    fs::copy_file(fs::path(QUORIX_SOURCE_DIR) / "data" / f, dir / f);
}

// A file-size limit (ulimit -f) once ended the program with SIGXFSZ while
// it saved the map halves: the write fails instead, and is said on screen
// as a full disk is.  The map is shown all the same and the run goes on.
TEST_F(QuorixBinary, FileSizeLimitFailsTheWriteInsteadOfEndingTheProgram) {
  copyShippedData(dir);
  // Enter leaves the title and x accepts the options menu. The blank after the first shot answers
  // the message about the failed write, and F9 quits from the map.
  writeKeys("{ENTER}x{SHOT nosave} {SHOT map}{F9}");
  // The limit is set inside the command, so it binds this shell and the program but not the test
  // process. In POSIX units of 512 bytes, 60 allows files of up to 30720 bytes, and the shots fall
  // under it too.
  const std::string cmd = "cd '" + dir.string() + "' && ulimit -f 60 && '" + std::string(QUORIX_BINARY_DIR) +
                          "/quorix87' --backend=headless --keys keys.txt --shots . --clock '03-21-2027 07:00:00'"
                          " 2> errors.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  // A shell that outlives a child killed by a signal exits normally with 128 plus the signal
  // number, so the check for a normal exit is not enough without this one.
  EXPECT_EQ(WEXITSTATUS(raw), 0) << readBytes(dir / "errors.txt");
  EXPECT_NE(readBytes(dir / "nosave.txt").find("Files QUORIX1.SCR and QUORIX2.SCR could not be Written"),
            std::string::npos)
      << readBytes(dir / "nosave.txt");
  EXPECT_NE(readBytes(dir / "map.txt").find("Sunspot Number"), std::string::npos) << "the map screen came up";
}

// A folder QUORIX.DEF cannot be written in (a file-size limit of 0 stands
// for a read-only one: the tests run as root) keeps the prompt coming back
// after any key; ESC or F9 ends the program with a message and status 1.
TEST_F(QuorixBinary, UnwritableSettingsPromptEndsOnEscOrF9WithAMessage) {
  copyShippedData(dir);
  struct Case {
    const char* keys;
    int status;
    const char* message;
  };
  for (const Case& c : {Case{"{ENTER}{ENTER}{ESC}", 1, "QUORIX.DEF could not be written"},
                        Case{"{ENTER}{ENTER}{F9}", 1, "QUORIX.DEF could not be written"},
                        Case{"{ENTER}{ENTER}x", 2, "key script used up"}}) {
    writeKeys(c.keys);
    // The limit is the program's alone: its messages go through a pipe.
    const std::string cmd = "cd '" + dir.string() + "' && (trap '' XFSZ; ulimit -f 0; exec '" +
                            std::string(QUORIX_BINARY_DIR) +
                            "/quorix87' --backend=headless --keys keys.txt --clock '03-21-2027 07:00:00') 2>&1 | "
                            "cat > errors.txt; exit \\${PIPESTATUS[0]}";
    const int raw = std::system(("bash -c \"" + cmd + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.keys;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << c.keys << ": " << readBytes(dir / "errors.txt");
    EXPECT_NE(readBytes(dir / "errors.txt").find(c.message), std::string::npos)
        << c.keys << ": " << readBytes(dir / "errors.txt");
  }
}

// What a rewrite leaves behind when the program is killed between its
// temporary file and the rename is removed at the next start; nothing else.
TEST_F(QuorixBinary, StaleTemporariesOfItsOwnFilesAreRemovedAtStart) {
  copyShippedData(dir);
  // Left by a program killed a while ago; the last is being written by one
  // that runs (it has only just been made), and is left alone.
  for (const char* name :
       {"QUORIX.DEF.Ab12Cd", "SEA-MAP.DAT.zzzzzz", "QUORIX2.SCR.000000", "NOTES.TXT.Ab12Cd", "QUORIX.DEF.Fresh1"}) {
    std::ofstream(dir / name) << "left over";
    if (std::string(name) != "QUORIX.DEF.Fresh1")
      fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  writeKeys("{ENTER}x{F9}");
  const RunResult r = runProgram(dir, "--backend=headless --keys keys.txt --clock '03-21-2027 07:00:00'");
  EXPECT_EQ(r.status, 0) << r.errors;
  for (const char* gone : {"QUORIX.DEF.Ab12Cd", "SEA-MAP.DAT.zzzzzz", "QUORIX2.SCR.000000"})
    EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  EXPECT_TRUE(fs::exists(dir / "NOTES.TXT.Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / "QUORIX.DEF.Fresh1"));
}

// On /dev/full writes fail for lack of space. With buffered output the error may appear only at
// the flush, so the program has to check that as well.
TEST_F(QuorixBinary, HelpToAFullDeviceEndsWithStatus1AndAMessage) {
  const RunResult r = runProgram(dir, "--help > /dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("could not be written to standard output"), std::string::npos) << r.errors;
}

// F1 must count as a single key, and the z typed ahead must still be waiting afterwards; a title
// screen that emptied the keyboard buffer would lose it.
TEST(TitleScreen, OneKeyThenAClearScreen) {
  Session s("{F1}{AHEAD}z{/AHEAD}");
  showTitleScreen(s.p());
  EXPECT_EQ(screenText(s.p().screenView()), std::string(25, '\n'));
  EXPECT_EQ(s.p().cursorRow(), 1);
  EXPECT_EQ(s.p().pollKey(), "z") << "exactly one key was taken";
}

TEST_F(QuorixBinary, BadOptionsAndScriptsEndWithStatus1AndAMessage) {
  writeKeys("{BOGUS}");
  // The first case fails on the unknown name in the key script, the others on their options. One
  // newline in the error output means that the message is a single line.
  for (const std::string args : {"--backend=headless --keys keys.txt", "--backend=nowhere", "--frobnicate",
                                 "--backend=headless --keys missing.txt", "--backend=headless --clock 1991",
                                 "--keys keys.txt", "--backend=window --clock \"08-10-1991 10:00:00\""}) {
    const RunResult r = runProgram(dir, args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << args << ": " << r.errors;
  }
}

// One grammar for every option: both forms, the nearest name for a slip,
// and a key script through the checked reader (no device, a size limit).
TEST_F(QuorixBinary, OptionsAreReadByOneGrammarAndScriptsByTheCheckedReader) {
  copyShippedData(dir);
  writeKeys("{ENTER}x{F9}");
  {
    std::ofstream big(dir / "big.txt", std::ios::binary);
    big << std::string(kKeyScriptMaxBytes + 1, 'a');
  }
  struct Case {
    std::string args;
    int status;
    const char* errorPart;
  };
  const Case cases[] = {
      {"--backnd=headless --keys keys.txt", 1, "unknown option: --backnd=headless (did you mean --backend?)"},
      {"--terminal-graphix symbols", 1, "did you mean --terminal-graphics?"},
      {"--backend headless --keys", 1, "--keys needs a value"},
      {"--backend=headless --printer= --keys keys.txt", 1, "--printer needs a value"},
      {"--backend=headless --keys /dev/zero", 1, "the key script /dev/zero: not a regular file"},
      {"--backend=headless --keys big.txt", 1, "big.txt: larger than 4194304 bytes"},
      {"--backend headless --keys keys.txt --clock '03-21-2027 07:00:00'", 0, ""},
  };
  for (const Case& c : cases) {
    const RunResult r = runProgram(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.errors;
    EXPECT_NE(r.errors.find(c.errorPart), std::string::npos) << c.args << ": " << r.errors;
  }
}

TEST_F(QuorixBinary, HelpListsEveryOptionAndEndsWithStatus0) {
  const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(QUORIX_BINARY_DIR) +
                          "/quorix87' --help > usage.txt 2> errors.txt";
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  const std::string usage = readBytes(dir / "usage.txt");
  for (const char* option : {"--backend=auto", "--backend=window", "--backend=terminal", "--backend=headless",
                             "--printer", "--keys", "--shots", "--clock", "--refuse-modes", "--terminal-graphics",
                             "--paper", "--data-dir", "Examples:", "  F1 ", "  F11 "})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(readBytes(dir / "errors.txt"), "");
}

TEST_F(QuorixBinary, AutoWithoutDisplayOrTerminalFails) {
  const std::string args = "< /dev/null > /dev/null";
  // With both display variables unset and input and output on /dev/null, neither a window nor a
  // terminal is available, even when the tests are run from a desktop session.
  const std::string cmd = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                          std::string(QUORIX_BINARY_DIR) + "/quorix87' " + args + " 2> errors.txt";
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_NE(readBytes(dir / "errors.txt").find("no display"), std::string::npos);
}

// The shot is taken when the program asks for a key, so the text and the cursor must be in place
// before waitKey. The mode has 350 / 25 = 14 pixel rows to a text row. After the six letters of
// the word the cursor stands in column 7, x from 48 to 55, and the pixel tested is at x 51 on the
// last pixel row.
TEST(HeadlessShots, ShowTheModeAtItsNativeSizeWithTheCursor) {
  Session s("{SHOT ega}x");
  ASSERT_TRUE(s.p().enterMode(9));
  s.p().locate(25, 1);
  s.p().print("bottom");
  s.p().showCursor(true);
  s.p().waitKey();
  const Picture pic = readPng(s.dir / "ega.png");
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 350);
  EXPECT_EQ(pic.at(6 * 8 + 3, 349), 0xFFFFFFu) << "cursor under column 7 of row 25";
  EXPECT_EQ(readBytes(s.dir / "ega.txt"), std::string(24, '\n') + "bottom\n");
}

}  // namespace
}  // namespace quorix::test
