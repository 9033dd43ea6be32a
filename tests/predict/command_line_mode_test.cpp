// The batch tool's command-line options over the real engine: the printed report
// of the worked example is the golden report of the interactive program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/path_header.hpp"
#include "settings/defaults_format.hpp"
#include "predict/command_line_mode.hpp"
#include "../support/file_text.hpp"
#include "../reports/worked_example_settings.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using test::slurp;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

class CommandLineMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool reads SEA-MAP.DAT from the current directory: each test gets a
    // folder of its own, since the test runner starts them side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("quorix-cmdline-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    std::string block(7, '\0');
    block[0] = '\xFD';
    block[5] = static_cast<char>(9412 & 0xFF);
    block[6] = static_cast<char>(9412 >> 8);
    std::string words(9412, '\xFF');  // sea everywhere (bit 15 of a word is never asked)
    std::ofstream("SEA-MAP.DAT", std::ios::binary) << block << words;

    ProgramSettings s = test::workedExampleSettings();
    std::ofstream("worked.def", std::ios::binary) << formatDefaults(s);
    s.transmitterPower = 0.0f;
    std::ofstream("nopower.def", std::ios::binary) << formatDefaults(s);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;

  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return runCommandLineTool(args, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(CommandLineMode, ReportIsTheInteractiveProgramsReport) {
  ASSERT_EQ(run({"--def", "worked.def", "--lat", "51", "--lon", "0", "--date", "03-21", "--time", "07:00", "--report"}),
            0)
      << err.str();
  std::string bytes = out.str();
  replaceAll(bytes, buildTitle("", "Lat=  51 .. Long=  0"), buildTitle("G", "England"));
  EXPECT_EQ(bytes, slurp(fs::path(QUORIX_SOURCE_DIR) / "tests/reports/data/worked_example_short.prn"));
}

TEST_F(CommandLineMode, SummaryShowsTheWorkedExampleValues) {
  ASSERT_EQ(run({"--def=worked.def", "--lat=51", "--lon=0", "--date=03-21", "--time=07:00"}), 0) << err.str();
  EXPECT_NE(out.str().find("Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Range= 5706km, 3084nm"), std::string::npos) << out.str();
}

TEST_F(CommandLineMode, FailuresGiveTheirStatus) {
  EXPECT_EQ(run({"--lat", "51"}), 2);
  EXPECT_NE(err.str().find("--lat and --lon"), std::string::npos);
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_NE(out.str().find("--report"), std::string::npos);
  fs::remove("SEA-MAP.DAT");
  EXPECT_EQ(run({"--def", "worked.def", "--lat", "51", "--lon", "0"}), 1);
  EXPECT_NE(err.str().find("SEA-MAP.DAT"), std::string::npos) << err.str();
  // A request the engine refuses (no transmitter power) is said so.
  SetUp();
  EXPECT_EQ(run({"--def", "nopower.def", "--lat", "51", "--lon", "0"}), 1);
  EXPECT_NE(err.str().find("no prediction"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quorix
