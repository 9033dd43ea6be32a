// The batch tool's command-line options over the real engine: the printed report
// of the worked example is the golden report of the interactive program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/path_header.hpp"
#include "engine_folder.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

using test::slurp;

// The search goes on behind the inserted text, so the loop ends even if to contains from. An empty
// from is not allowed: it would match at each position without end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

using CommandLineMode = test::EngineFolder;

TEST_F(CommandLineMode, ReportIsTheInteractiveProgramsReport) {
  ASSERT_EQ(run({"--def", "worked.def", "--lat", "51", "--lon", "0", "--date", "03-21", "--time", "07:00", "--report"}),
            0)
      << err.str();
  std::string bytes = out.str();
  // Only the title differs, because this run knows the far end by its coordinates and the stored
  // report by prefix and country. buildTitle() makes both texts; all other bytes must match as
  // they are.
  replaceAll(bytes, buildTitle("", "Lat=  51 .. Long=  0"), buildTitle("G", "England"));
  EXPECT_EQ(bytes, slurp(fs::path(QUORIX_SOURCE_DIR) / "tests/reports/data/worked_example_short.prn"));
}

TEST_F(CommandLineMode, SummaryShowsTheWorkedExampleValues) {
  // Uses the --name=value form, where the report test gives name and value as separate arguments.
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
  // A file value the options menu would refuse (no transmitter power) is
  // named by file and line before the engine is asked.
  SetUp();
  EXPECT_EQ(run({"--def", "nopower.def", "--lat", "51", "--lon", "0"}), 1);
  EXPECT_NE(err.str().find("nopower.def line 23: the transmitter power is out of range (more than 0 W)"),
            std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace quorix
