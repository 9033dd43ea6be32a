// The options menu on the project's headless platform, driven by a key
// script as the program is driven from the command line: a refused mode and
// the screen pictures it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/headless/headless.hpp"
#include "settings/defaults_format.hpp"
#include "settings/options_menu.hpp"
#include "file_text.hpp"

namespace quorix {
namespace {

using test::slurp;

TEST(HeadlessOptionsMenu, RefusedVgaShowsTheErrorScreenThenEgaIsAccepted) {
  // The process number in the name keeps test runs at the same time apart; a directory left under
  // the same number is removed first.
  const auto dir = std::filesystem::temp_directory_path() / ("quorix-settings-headless-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string shipped = slurp(std::string(QUORIX_SOURCE_DIR) + "/data/QUORIX.DEF");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the platform is made and the menu reads it.
  std::ofstream(dir / "QUORIX.DEF", std::ios::binary) << shipped;

  // The script pictures the menu, accepts with x, pictures the error screen that mode 12 brings,
  // returns with Enter, picks type 2 under item 6 and accepts again.
  auto platform = makeHeadlessPlatform({.keys = "{SHOT menu}x{SHOT error}{ENTER}62{ENTER}x",
                                        .clock = "06-21-1991 12:00:00",
                                        .shotsDir = dir.string(),
                                        .directory = dir.string(),
                                        .refuseModes = {12},
                                        .printerTarget = (dir / "QUORIX.PRN").string()});
  ProgramSettings settings;
  RunState run;
  const auto none = [] {};
  // The map steps do nothing here, and the one that reports a result answers true, so the session
  // is only about the menu and the mode.
  ASSERT_NO_THROW(runOptionsMenu(*platform, settings, run, MenuSteps{none, none, [] { return true; }, none}));
  EXPECT_EQ(run.screenMode, 9);

  const std::string menu = slurp(dir / "menu.txt");
  EXPECT_NE(menu.find("     2- Home Latitude/Longitude =  40.0 N /  105.3 W"), std::string::npos) << menu;
  EXPECT_NE(menu.find("     7- Propagatation Method MaxiMUF 3.0 using All Bounces"), std::string::npos) << menu;
  const std::string error = slurp(dir / "error.txt");
  EXPECT_NE(error.find("The Selected Video Mode ( VGA ) is not possible on your Machine."), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "error.png"));

  std::string expected = shipped;
  // VGA and EGA have the same length, so only these three bytes may differ. The rest of the
  // shipped file must come through reading and saving unchanged.
  expected.replace(0, 3, "EGA");
  EXPECT_EQ(slurp(dir / "QUORIX.DEF"), expected);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorix
