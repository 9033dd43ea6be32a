#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_printer.hpp"
#include "prediction/path_request.hpp"
#include "reports/full_report.hpp"
#include "reports/path_header.hpp"
#include "recording_printer.hpp"
#include "core/numeric.hpp"

namespace quorix {
namespace {

struct Fixture {
  ProgramSettings settings;
  RunState run;
  Candidate dx{"G", "England", 51.0f, 0.0f};
  std::vector<PathRequest> queries;
  PrinterSink* printer = nullptr;

  Fixture() {
    settings.home = {40.0f, -75.0f};
    settings.sunspotNumber = 100.0f;
    settings.bandCount = 2;
    settings.band(1).frequency = 14.0f;
    settings.band(2).frequency = 21.0f;
    run.monthIndex = 2;
    run.dayOfMonth = 21.0f;
    run.dayDigits = "21";
    run.hourDigits = "07";
    run.minuteDigits = "00";
  }

  // A stand-in engine: MUF follows the local time, both bands usable at every hour; like
  // the engine, it sets the printer to 128 columns on every call.
  Predictor predictor() {
    return [this](const PathRequest& q) {
      queries.push_back(q);
      if (printer) printer->setWidth(128);
      PathOutcome o;
      o.prediction.hops = 2;
      o.prediction.Fmuf = 20.0f + q.localTime;
      o.prediction.Fluf = 3.0f;
      o.prediction.FEcof = 2.0f;
      o.prediction.GMT = positiveMod(q.localTime - q.home.lon / 15.0f, 24.0f);
      o.prediction.ELEV = 6.05f;
      o.signals[0] = BandSignal{-4, -4, -1, 20, 10};
      o.signals[1] = BandSignal{-4, -4, -1, 10, 20};
      return o;
    };
  }
  ReportSubject subject() const { return ReportSubject{settings, run, dx}; }
  // The summary a report is printed under: launch elevation 6.05 at localTime.
  PathSummary summary(float localTime = 0.0f) const {
    PathOutcome now;
    now.prediction = PathPrediction{2, 20.0f + localTime, 3.0f, 2.0f,
                                    positiveMod(localTime - settings.home.lon / 15.0f, 24.0f), 6.05f};
    return summarize(subject(), pathRequestFor(settings, run, dx, localTime), now);
  }
};

TEST(FullReport, PredictsTheLocalTimeOfEveryUtcHourFromZeroToTwentyFour) {
  Fixture fx;
  test::RecordingPrinter printer;
  fx.printer = &printer;
  const HourlyMufList muf = printFullReport(printer, fx.summary(), fx.predictor());

  ASSERT_EQ(fx.queries.size(), 25u);
  for (int h = 0; h <= 24; ++h) {
    const PathRequest& q = fx.queries[static_cast<std::size_t>(h)];
    EXPECT_EQ(q.localTime, positiveMod(-5.0f + static_cast<float>(h), 24.0f)) << h;
    EXPECT_EQ(q.month, 3);
    EXPECT_EQ(q.day, 21.0f);
    EXPECT_EQ(muf[static_cast<std::size_t>(h + 1)], 20.0f + q.localTime) << h;
  }
  EXPECT_EQ(fx.queries.front().localTime, 19.0f);
  EXPECT_EQ(fx.queries.back().localTime, fx.queries.front().localTime);  // hour 24 repeats hour 0
  EXPECT_EQ(muf[0], 0.0f);

  // The report starts at 80 columns; the engine's 128 holds from then on.
  ASSERT_FALSE(printer.calls.empty());
  EXPECT_EQ(printer.calls.front().kind, test::PrinterCall::Kind::Width);
  EXPECT_EQ(printer.calls.front().number, 80);

  const auto lines = printer.lines();
  EXPECT_EQ(lines[0], "Predicting Short Path to" + buildTitle("G", "England"));
  EXPECT_EQ(lines[1], "Range= 5706km, 3084nmAz=  51 El=  6.1 deg");
  EXPECT_EQ(lines[2], "21 Mar  07:00 Local .. Sunspot Number =  100");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "T= 19.0 GMT=  0.0 Fmuf=39.0 Fluf= 3.0 F-Ecof= 2.0 MHz  2 Hops");
  EXPECT_EQ(lines[5], "Freq Prcv  Lref  Labs   Ltx   Lrx  ");
  EXPECT_EQ(lines[6], "21.0   20   1.0  10.0   4.0   4.0  ");
  EXPECT_EQ(lines[7], "14.0   10   1.0  20.0   4.0   4.0  ");
  EXPECT_EQ(lines[8], "");
  // Each hour takes five lines; after the 25th the page ends with a form feed
  // that the chart heading follows on the same line.
  EXPECT_EQ(lines[4 + 5 * 24], "T= 19.0 GMT=  0.0 Fmuf=39.0 Fluf= 3.0 F-Ecof= 2.0 MHz  2 Hops");
  EXPECT_EQ(lines[4 + 5 * 25], "\fPredicting Short Path to" + buildTitle("G", "England"));
}

TEST(FullReport, ChartRowsZeroAndTwentyFourAreTheSamePrediction) {
  Fixture fx;
  LinePrinter printer;
  fx.printer = &printer;
  printFullReport(printer, fx.summary(), fx.predictor());
  const std::string bytes = printer.bytes();
  const std::size_t chart = bytes.find("UTC");
  ASSERT_NE(chart, std::string::npos);
  std::vector<std::string> rows;
  for (std::size_t at = bytes.find("\r\n", chart) + 2; rows.size() < 25;) {
    const std::size_t end = bytes.find("\r\n", at);
    rows.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  EXPECT_EQ(rows[0].substr(12), rows[24].substr(12));  // past the hour numbers
  EXPECT_EQ(rows[0].substr(0, 12), "          0 ");
  EXPECT_EQ(rows[24].substr(0, 12), "          24");
}

// A MUF far above the scale: the chart is printed at the 128 columns the
// engine's last call set, so the upper run of MUF 100 (F10 = 114.9, dashes to
// 115 MHz, column 135) breaks after column 128 and its last seven dashes open
// the next line, where the next row's number follows them.
TEST(FullReport, ChartMarksPastTheEngineWidthWrapOntoTheNextLine) {
  Fixture fx;
  LinePrinter printer;
  Predictor engineLike = [&printer](const PathRequest&) {
    printer.setWidth(128);
    PathOutcome o;
    o.prediction.hops = 1;
    o.prediction.Fmuf = 100.0f;
    return o;
  };
  printFullReport(printer, fx.summary(), engineLike);
  const std::string bytes = printer.bytes();
  const std::size_t axis = bytes.find("UTC");
  ASSERT_NE(axis, std::string::npos);
  const std::size_t first = bytes.find("\r\n", axis) + 2;
  auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const std::string row0 = blanks(9) + " 0 " + blanks(106 - 12) + std::string(13, '-') + "*" + std::string(8, '-');
  const std::string row1 = std::string(7, '-') + blanks(2) + " 1 " + blanks(106 - 12) + std::string(13, '-') + "*" +
                           std::string(8, '-');
  ASSERT_EQ(row0.size(), 128u);
  EXPECT_EQ(bytes.substr(first, row0.size() + 2 + row1.size() + 2), row0 + "\r\n" + row1 + "\r\n");
}

TEST(ShortSummary, ThreeHeaderLinesTheHourLineAndAFormFeed) {
  Fixture fx;
  fx.run.longPath = true;
  test::RecordingPrinter printer;
  const PathRequest request = pathRequestFor(fx.settings, fx.run, fx.dx, 7.0f);
  printShortSummary(printer, summarize(fx.subject(), request, fx.predictor()(request)));
  const auto lines = printer.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Predicting Long  Path to" + buildTitle("G", "England"));
  EXPECT_EQ(lines[0].size(), 73u);
  EXPECT_EQ(lines[1], "Range=34281km,18530nmAz= 231 El=  6.1 deg");
  EXPECT_EQ(lines[2], "21 Mar  07:00 Local .. Sunspot Number =  100");
  // The hour line shows the time the prediction used and GMT = T - lon/15.
  EXPECT_EQ(lines[3], "T=  7.0 GMT= 12.0 Fmuf=27.0 Fluf= 3.0 F-Ecof= 2.0 MHz  2 Hops");
  EXPECT_EQ(lines[4], "\f");
}

}  // namespace
}  // namespace quorix
