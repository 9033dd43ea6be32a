// quorix87-predict as an operator runs it: the built tool in a directory
// holding the shipped data files, DX by prefix or country.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_runner.hpp"
#include "../support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

using ToolRun = quorix::test::ToolOutput;

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A run's exit status and a part of what it wrote to each stream ("" when
// anything will do).
struct OutcomeCase {
  std::vector<std::string> args;
  int status;
  const char* outPart;
  const char* errPart;
};

std::string commandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  return line;
}

void expectOutcome(const OutcomeCase& c, const ToolRun& r) {
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
}

class PredictToolRun : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: other builds may run the same test at the same time.
    dir = quorix::test::scratchDir("tool");
    const fs::path data = fs::path(QUORIX_SOURCE_DIR) / "data";
    for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT", "QUORIX.ATL", "PREFIX.ATL"})
      fs::copy_file(data / name, dir / name);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The moment is fixed so that runs compare; stdin is empty.
  ToolRun run(const std::vector<std::string>& args, bool fixedMoment = true, const std::string& input = "") {
    std::vector<std::string> all = args;
    if (fixedMoment) all.insert(all.end(), {"--date", "03-21", "--time", "07:00"});
    return quorix::test::runPredictTool(dir, all, input);
  }

  fs::path dir;
};

TEST_F(PredictToolRun, PrefixW6IsACaliforniaPath) {
  const ToolRun r = run({"--prefix", "W6", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Home in QUORIX.DEF is 40 N 105.3 W: California lies some 1,300 km to
  // the west-south-west.  A longitude taken the wrong way round would put
  // the DX in China.
  EXPECT_NE(firstLine(r.out).find(" W6  California, USA "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Range= 1297km,  701nm"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Az= 257 "), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST_F(PredictToolRun, OutcomesHaveTheirStatus) {
  using Case = OutcomeCase;
  const Case cases[] = {
      {{"--prefix", "w6"}, 0, " W6  California, USA ", ""},
      {{"--prefix", "G"}, 3, "  2  GD ", "7 places match prefix \"G\""},  // England, GD, GI ... as F1 lists them
      {{"--prefix", "JA"}, 3, "  2  JA1 ", "11 places match prefix \"JA\""},
      {{"--prefix", "VK9"}, 3, "  6  VK9X ", "6 places match prefix \"VK9\""},
      {{"--prefix", "3Y0J"}, 0, " 3Y0J  Bouvet ", ""},  // an exact call of the country file
      {{"--prefix", "Z"}, 3, "  1  Z2 ", "places match prefix \"Z\""},
      {{"--prefix", "G", "--pick", "1"}, 0, " G  England ", ""},
      {{"--prefix", "G", "--pick", "9"}, 2, "  7  GW ", "--pick 9"},
      {{"--prefix", "G4ABC"}, 0, " G  England ", ""},  // a call sign: the prefix beginning it
      {{"--prefix", "EA8/G4ABC"}, 0, " EA8  Canary Islands ", ""},
      {{"--country", "japan"}, 0, " JA  Japan ", ""},  // one place, though many prefixes stand for it
      {{"--prefix", "C7"}, 0, " C7-C7  World Meteorological Organization ", ""},  // only a block holds it
      {{"--country", "new zealand"}, 0, " ZL  New Zealand ", ""},
      {{"--country", "zealand"}, 3, "  2  ZL1 ", "places match country \"zealand\""},
      {{"--country", "Atlantis"}, 4, "", "no place in the atlas matches country \"Atlantis\""},
      {{"--prefix", "QQ"}, 4, "", "matches prefix \"QQ\""},
      {{"--prefix", "W6", "--lat", "1", "--lon", "2"}, 2, "", "one way only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(commandLine(c.args));
    const ToolRun r = run(c.args);
    expectOutcome(c, r);
    if (c.status == 3 || c.status == 4) {
      EXPECT_EQ(r.out.find("Predicting"), std::string::npos);
    }
  }
}

// Every listed number, given to --pick, predicts for the place on its line.
TEST_F(PredictToolRun, PickTakesTheListedNumber) {
  // "KH" begins every Pacific US island prefix and is none of them.
  const ToolRun listed = run({"--prefix", "KH"});
  ASSERT_EQ(listed.status, 3);
  std::istringstream rows(listed.out);
  std::string row;
  std::getline(rows, row);  // heading
  int picked = 0;
  while (std::getline(rows, row)) {
    std::istringstream fields(row);
    int number = 0;
    std::string prefix;
    fields >> number >> prefix;
    ASSERT_EQ(number, picked + 1) << row;
    const ToolRun r = run({"--prefix", "KH", "--pick", std::to_string(number)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(firstLine(r.out).find(" " + prefix + "  "), std::string::npos) << row << "\n" << r.out;
    ++picked;
  }
  EXPECT_EQ(picked, 11);
}

TEST_F(PredictToolRun, AtlasFilesComeFromTheAtlasDirectory) {
  fs::create_directory(dir / "atlas");
  for (const char* name : {"QUORIX.ATL", "PREFIX.ATL"}) fs::rename(dir / name, dir / "atlas" / name);
  EXPECT_EQ(run({"--prefix", "W6", "--atlas-dir", "atlas"}).status, 0);
  const ToolRun missing = run({"--prefix", "W6"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("QUORIX.ATL"), std::string::npos) << missing.err;
}

TEST_F(PredictToolRun, DispatchesBetweenTheModes) {
  using Case = OutcomeCase;
  const Case cases[] = {
      {{}, 2, "", "usage: quorix87-predict"},
      {{"--json", "--summary"}, 2, "", "--json takes no other options"},
      {{"--help"}, 0, "--country NAME", ""},
      {{"--json", "--help"}, 0, "--country NAME", ""},
      {{"--bogus"}, 2, "", "unknown option: --bogus"},
      {{"--json"}, 0, "", ""},  // no requests, no results
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(commandLine(c.args));
    const ToolRun r = run(c.args, false);
    expectOutcome(c, r);
  }
}

// The request line shown in the help is one the JSON mode answers.
TEST_F(PredictToolRun, HelpRequestExampleIsAnswered) {
  const std::string help = run({"--help"}, false).out;
  std::string request;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind('{', 0) == 0) request = line;
  ASSERT_FALSE(request.empty()) << help;
  const ToolRun r = run({"--json"}, false, request + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("\"error\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"hops\""), std::string::npos) << r.out;
}

}  // namespace
