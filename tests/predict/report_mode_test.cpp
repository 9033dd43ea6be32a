#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/path_header.hpp"
#include "predict/report_mode.hpp"
#include "../support/home_zone.hpp"

namespace quorix {
namespace {

CommandLineParse parse(std::vector<std::string> args) { return parseCommandLineOptions(args); }

TEST(CommandLineOptions, ParsesValuesInBothFormsAndDefaultsToTheSummary) {
  const CommandLineParse p = parse({"--def=my.def", "--lat", "51", "--lon=-0.5", "--date", "03-21", "--time=07:00", "--long"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->defaultsFile, "my.def");
  EXPECT_EQ(*p.options->lat, 51.0f);
  EXPECT_EQ(*p.options->lonWest, -0.5f);
  EXPECT_EQ(p.options->date, "03-21");
  EXPECT_EQ(p.options->time, "07:00");
  EXPECT_TRUE(p.options->longPath);
  EXPECT_TRUE(p.options->summary);
  EXPECT_FALSE(p.options->report);

  const CommandLineParse r = parse({"--lat", "1", "--lon", "2", "--report"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->defaultsFile, "QUORIX.DEF");
  EXPECT_FALSE(r.options->summary);
  EXPECT_TRUE(r.options->report);
}

// --date and --time take what F4 takes, kept in the two-digit form.
TEST(CommandLineOptions, DateAndTimeAsTyped) {
  const CommandLineParse p = parse({"--lat", "1", "--lon", "2", "--date", "6-21", "--time", "7.30"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->date, "06-21");
  EXPECT_EQ(p.options->time, "07:30");
  const CommandLineParse leap = parse({"--lat", "1", "--lon", "2", "--date=2/29", "--time=7:05"});
  ASSERT_TRUE(leap.options) << leap.error;
  EXPECT_EQ(leap.options->date, "02-29");
  EXPECT_EQ(leap.options->time, "07:05");
}

TEST(CommandLineOptions, RefusesWhatCannotBePredicted) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"--lat", "51"}, "--lat and --lon"},
      {{"--lat", "north", "--lon", "0"}, "--lat needs a number"},
      {{"--lat", "91", "--lon", "0"}, "between -90 and 90"},
      // Decimal only and finite: no hexadecimal, infinity or overflow.
      {{"--lat", "1", "--lon", "0x10"}, "--lon needs a number"},
      {{"--lat", "0x1p4", "--lon", "1"}, "--lat needs a number"},
      {{"--lat", "1", "--lon", "inf"}, "--lon needs a number"},
      {{"--lat", "nan", "--lon", "1"}, "--lat needs a number"},
      {{"--lat", "1", "--lon", "1e39"}, "--lon needs a number"},
      {{"--lat", "1e400", "--lon", "0"}, "--lat needs a number of degrees, not \"1e400\""},  // beyond a double too
      {{"--lat", "1", "--lon", "-1e400"}, "--lon needs a number"},
      {{"--lat", "1", "--lon", "1e30"}, "--lon must lie between -360 and 360"},
      {{"--lat", "1", "--lon", "-360.5"}, "--lon must lie between -360 and 360"},
      {{"--lat", "1", "--lon", "2", "--date", "13-01"}, "--date"},
      {{"--lat", "1", "--lon", "2", "--date", "02-32"}, "--date"},
      {{"--lat", "1", "--lon", "2", "--time", "24:00"}, "--time"},
      {{"--lat", "1", "--lon", "2", "--date", "02-31"}, "--date \"02-31\" is no date"},
      {{"--lat", "1", "--lon", "2", "--date", "abc"}, "--date \"abc\" is no date"},
      {{"--lat", "1", "--lon", "2", "--time", "abc"}, "--time \"abc\" is no time"},
      {{"--lat", "1", "--lon", "2", "--time", "7:3x"}, "--time \"7:3x\" is no time"},
      {{"--lat", "1", "--lon"}, "--lon needs a value"},
      {{"--lat", "1", "--lon", "2", "--bogus"}, "unknown option: --bogus"},
      {{"--prefix", "W6", "--lat", "1", "--lon", "2"}, "one way only"},
      {{"--prefix", "W6", "--lon", "2"}, "one way only"},
      {{"--prefix", "G", "--country", "England"}, "one way only"},
      {{"--lat", "1", "--lon", "2", "--pick", "1"}, "--pick chooses among"},
      {{"--prefix", "G", "--pick", "0"}, "--pick needs a candidate number"},
      {{"--prefix", "G", "--pick", "-1"}, "--pick needs a candidate number"},
      {{"--prefix", "G", "--pick", "1st"}, "--pick needs a candidate number"},
      {{"--prefix", "--summary"}, "--prefix needs a value"},  // not a prefix "--summary"
      {{"--country"}, "--country needs a value"},
      {{"--pick", "1"}, "--lat and --lon"},
  };
  for (const Case& c : cases) {
    const CommandLineParse p = parse(c.args);
    EXPECT_FALSE(p.options) << c.errorPart;
    EXPECT_NE(p.error.find(c.errorPart), std::string::npos) << p.error;
  }
  for (const auto& [text, value] : {std::pair{"-75.25", -75.25f}, {"+360", 360.0f}, {"1.5e2", 150.0f}, {".5", 0.5f},
                                    {"7.", 7.0f}, {"1e-50", 0.0f}, {"-1e-400", 0.0f}}) {
    const CommandLineParse p = parse({"--lat", "0", "--lon", text});
    ASSERT_TRUE(p.options) << text << ": " << p.error;
    EXPECT_EQ(*p.options->lonWest, value) << text;
  }
  EXPECT_TRUE(parse({"--help"}).options);  // help needs no position
  EXPECT_TRUE(isCommandLineOption("--lat=3"));
  EXPECT_TRUE(isCommandLineOption("--report"));
  EXPECT_FALSE(isCommandLineOption("--json"));
  EXPECT_FALSE(isCommandLineOption("--latitude"));
}

TEST(CommandLineOptions, TakesTheDxFromTheAtlasByPrefixOrCountry) {
  const CommandLineParse p = parse({"--prefix", "g", "--pick=2", "--atlas-dir", "/opt/atl"});
  ASSERT_TRUE(p.options) << p.error;
  EXPECT_EQ(p.options->prefix, "g");
  EXPECT_EQ(p.options->pick, 2);
  EXPECT_EQ(p.options->atlasDir, "/opt/atl");
  EXPECT_FALSE(p.options->lat);
  EXPECT_TRUE(p.options->summary);

  const CommandLineParse c = parse({"--country=new zealand"});
  ASSERT_TRUE(c.options) << c.error;
  EXPECT_EQ(c.options->country, "new zealand");
  EXPECT_EQ(c.options->atlasDir, ".");
  // No option means anything by an empty value (an empty prefix would list the whole atlas).
  for (const auto& empty : {std::vector<std::string>{"--prefix="}, {"--prefix", ""}, {"--country="}}) {
    const CommandLineParse e = parse(empty);
    EXPECT_FALSE(e.options) << empty[0];
    EXPECT_NE(e.error.find("needs a value"), std::string::npos) << e.error;
  }
}

TEST(CommandLineOptions, HelpShowsEveryOptionWithAnExample) {
  const std::string help = commandLineHelpText();
  const std::size_t examples = help.find("\nExamples:\n");
  ASSERT_NE(examples, std::string::npos);
  for (const char* o : {"--def", "--lat", "--lon", "--date", "--time", "--long", "--summary", "--report",
                        "--diagnostic", "--prefix", "--country", "--pick", "--atlas-dir", "--json",
                        "--grid", "--home-grid", "--home-lat", "--home-lon", "--ssn", "--power",
                        "--min-elevation", "--method", "--band", "--antenna", "--utc", "--format", "--output",
                        "--chart", "--paper"}) {
    EXPECT_LT(help.find(std::string(" ") + o + " "), examples) << o << " is not described";
    const bool example = help.find(std::string(" ") + o + " ", examples) != std::string::npos ||
                         help.find(std::string(" ") + o + "\n", examples) != std::string::npos;
    EXPECT_TRUE(example) << o << " has no example";
  }
  EXPECT_LT(help.find("  --help "), examples);
  for (const char* status : {"3 several", "4 no place"}) EXPECT_NE(help.find(status), std::string::npos) << status;
}

TEST(PredictModes, TheCommandLineChoosesOneMode) {
  struct Case {
    std::vector<std::string> args;
    PredictMode mode;
  };
  const Case cases[] = {
      {{"--json"}, PredictMode::json},
      {{"--json", "--summary"}, PredictMode::usage},
      {{"--summary", "--json"}, PredictMode::usage},
      {{"--json", "--help"}, PredictMode::help},
      {{}, PredictMode::usage},
      {{"--help"}, PredictMode::commandLine},  // the command-line mode prints it
      {{"--prefix", "W6"}, PredictMode::commandLine},
      {{"--bogus"}, PredictMode::commandLine},  // which says it does not know it
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(predictModeFor(c.args), c.mode) << line;
  }
}

// A stand-in engine that prints a marker where the dump would go.
PredictorMaker fakeEngine(std::vector<float>* times) {
  return PredictorMaker{[times](const ProgramSettings&, PrinterSink& printer, bool diagnostic, std::string&) {
    return Predictor([times, &printer, diagnostic](const PathRequest& q) {
      if (times) times->push_back(q.localTime);
      printer.setWidth(128);
      if (diagnostic) printer.printLine("DUMP");
      PathOutcome o;
      o.prediction = PathPrediction{2, 23.0f, 12.05f, 9.4f, 12.0f, 6.05f};
      for (BandSignal& s : o.signals) s = BandSignal{-4.25f, -4.25f, -1.0f, 20.0f, 2.6f};
      return o;
    });
  }};
}

class CommandLineRun : public ::testing::Test {
 protected:
  void SetUp() override { defaults = std::string(QUORIX_SOURCE_DIR) + "/data/QUORIX.DEF"; }
  int run(std::vector<std::string> args, std::vector<float>* times = nullptr) {
    args.insert(args.begin(), {"--def", defaults, "--lat", "51", "--lon", "0", "--date", "03-21", "--time", "07:00"});
    const CommandLineParse p = parseCommandLineOptions(args);
    EXPECT_TRUE(p.options) << p.error;
    out.str("");
    err.str("");
    return runCommandLinePrediction(*p.options, fakeEngine(times), out, err);
  }
  std::string defaults;
  std::ostringstream out, err;
  // The shipped home at 105.3 W on a clock that keeps its mean time.
  test::HomeZone zone{"<-0701>7:01:12"};
};

TEST_F(CommandLineRun, SummaryPlacesTheRowsAsTheScreenDoes) {
  ASSERT_EQ(run({}), 0) << err.str();
  std::istringstream lines(out.str());
  std::string row1, row2, row3, row4, row5;
  std::getline(lines, row1);
  std::getline(lines, row2);
  std::getline(lines, row3);
  std::getline(lines, row4);
  std::getline(lines, row5);
  EXPECT_EQ(row1.substr(0, 25), "Predicting Short Path to ");
  EXPECT_EQ(row1.substr(25), buildTitle("", "Lat=  51 .. Long=  0").substr(0, 48));  // trailing blank dropped
  EXPECT_EQ(row2.substr(25), "Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops");
  EXPECT_EQ(row3.substr(25), "21 Mar  07:00 Local .. Sunspot Number =  100");
  EXPECT_EQ(row4, "");
  EXPECT_EQ(row5, "Signal Predictions (dB)");
}

TEST_F(CommandLineRun, ReportIsThePrinterBytesOfTwentyFiveHours) {
  std::vector<float> times;
  ASSERT_EQ(run({"--report"}, &times), 0) << err.str();
  ASSERT_EQ(times.size(), 26u);  // the summary's own prediction, then hours 0..24
  EXPECT_EQ(times[0], 7.0f);
  const std::string bytes = out.str();
  EXPECT_EQ(bytes.rfind("Predicting Short Path to", 0), 0u);
  EXPECT_EQ(bytes.find("DUMP"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_EQ(bytes.back(), '\f');
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST_F(CommandLineRun, DiagnosticAloneIsTheDumpThenTheShortSummary) {
  ASSERT_EQ(run({"--diagnostic", "--long"}), 0) << err.str();
  const std::string bytes = out.str();
  EXPECT_EQ(bytes.rfind("DUMP\r\nPredicting Long  Path to", 0), 0u) << bytes;
  EXPECT_NE(bytes.find("T=  7.0 GMT= 12.0"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 1);
}

TEST_F(CommandLineRun, MissingDefaultsFileIsReported) {
  defaults = "/nonexistent/QUORIX.DEF";
  EXPECT_EQ(run({}), 1);
  EXPECT_NE(err.str().find("cannot open /nonexistent/QUORIX.DEF"), std::string::npos);
}

}  // namespace
}  // namespace quorix
