// The 24-hour report of the worked example through the real engine,
// compared byte for byte with a reviewed golden file.  On a difference the
// bytes produced are written beside the test binary for a diff.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/sea_map.hpp"
#include "core/line_printer.hpp"
#include "prediction/path_request.hpp"
#include "reports/full_report.hpp"
#include "prediction/engine_predictor.hpp"
#include "worked_example_settings.hpp"
#include "../support/file_text.hpp"

namespace quorix {
namespace {

using test::workedExampleSettings;

// The rest of the worked example: DX 51 N 0, 21 March 07:00 local, every
// bounce on sea.
RunState workedExampleRun() {
  RunState run;
  test::setWorkedExampleMoment(run);
  return run;
}

using test::slurp;

void compareWithGolden(const std::string& bytes, const std::string& name) {
  const std::string golden = slurp(std::string(QUORIX_SOURCE_DIR) + "/tests/reports/data/" + name);
  if (bytes != golden) {
    std::ofstream(std::string(QUORIX_BINARY_DIR) + "/" + name + ".actual", std::ios::binary) << bytes;
    FAIL() << name << " differs from the golden file; the bytes produced are in " << QUORIX_BINARY_DIR << "/" << name << ".actual";
  }
}

std::string workedExampleReport(bool longPath, bool diagnostic) {
  const ProgramSettings settings = workedExampleSettings();
  RunState run = workedExampleRun();
  run.longPath = longPath;
  const Candidate dx{"G", "England", 51.0f, 0.0f};
  Engine engine;
  ConstantSeaLand sea(true);
  LinePrinter printer;
  const bool diag = diagnostic;
  const Predictor predict = makeEnginePredictor(engine, settings, diag, printer, sea);
  // As the path summary does: its own prediction first, then the report.
  const ReportSubject subject{settings, run, dx};
  const PathRequest request = pathRequestFor(settings, run, dx, run.localHours);
  const PathSummary now = summarize(subject, request, predict(request));
  EXPECT_TRUE(now.outcome.made()) << statusMessage(now.outcome.status);
  printFullReport(printer, now, predict);
  return printer.bytes();
}

TEST(WorkedExampleReport, ShortPathTwentyFourHoursAndChartMatchTheGoldenFile) {
  compareWithGolden(workedExampleReport(false, false), "worked_example_short.prn");
}

TEST(WorkedExampleReport, LongPathMatchesTheGoldenFile) {
  compareWithGolden(workedExampleReport(true, false), "worked_example_long.prn");
}

TEST(WorkedExampleReport, TheSeventhHourIsTheSummarysOwnPrediction) {
  // UTC 12 is local 07:00 at 75 W: the hour line of H = 12 shows the
  // worked example's values.
  const std::string bytes = workedExampleReport(false, false);
  EXPECT_NE(bytes.find("T=  7.0 GMT= 12.0 Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops"), std::string::npos);
  EXPECT_NE(bytes.find("Range= 5706km, 3084nmAz=  51 El=  6.1 deg"), std::string::npos);
}

// The 25th hour repeats the first: the engine's GMT of every hour line is
// that UTC hour, 24 as 0.0.  At 119 W the local time rounded in two single
// steps (-119 / 15 + 24 in float) came back from the engine as GMT 24.0.
TEST(FullReport, EveryHourLineShowsItsUtcHourAndHourTwentyFourIsHourZero) {
  for (float westLongitude : {119.0f, 75.0f, 117.4f, -0.1f}) {
    SCOPED_TRACE(westLongitude);
    ProgramSettings settings = workedExampleSettings();
    settings.home.lon = -westLongitude;
    RunState run = workedExampleRun();
    const Candidate dx{"G", "England", 51.0f, 0.0f};
    Engine engine;
    ConstantSeaLand sea(true);
    LinePrinter printer;
    const bool diagnostic = false;
    const Predictor predict = makeEnginePredictor(engine, settings, diagnostic, printer, sea);
    const ReportSubject subject{settings, run, dx};
    const PathRequest request = pathRequestFor(settings, run, dx, run.localHours);
    printFullReport(printer, summarize(subject, request, predict(request)), predict);
    std::istringstream lines(printer.bytes());
    std::vector<std::string> gmt;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("T=", 0) == 0) gmt.push_back(line.substr(line.find("GMT="), 9));
    }
    ASSERT_EQ(gmt.size(), 25u);
    for (std::size_t h = 0; h < 24; ++h) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "GMT=%3zu.0", h);
      EXPECT_EQ(gmt[h], expected) << "hour " << h;
    }
    EXPECT_EQ(gmt[24], "GMT=  0.0");
  }
}

}  // namespace
}  // namespace quorix
