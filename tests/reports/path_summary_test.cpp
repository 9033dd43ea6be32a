// The path summary on a headless screen and printer: where the header rows
// and the table land, what an earlier, longer summary leaves behind, and what
// the two print switches send to the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "platform/headless/screen_picture.hpp"
#include "reports/path_header.hpp"
#include "reports/path_summary.hpp"
#include "core/numeric.hpp"
#include "../support/file_text.hpp"
#include "worked_example_settings.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping occurrences would be counted
// too.
std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A headless platform with its own temporary directory and the worked example in candidate slot 3.
// Each request to the predictor goes into queries and each position handed to the callback of
// showPathSummary into drawn, so tests can count calls as well as read the screen and the printer
// file.
struct SummaryRig {
  fs::path dir;
  std::unique_ptr<Platform> platform;
  ProgramSettings settings;
  RunState run;
  std::vector<PathRequest> queries;
  std::vector<std::pair<float, float>> drawn;

  explicit SummaryRig(const std::string& printerTarget = "") {
    std::random_device rd;
    // The random suffix keeps test processes running side by side out of each other's printer
    // files.
    dir = fs::temp_directory_path() / ("quorix-summary-" + std::to_string(rd()));
    fs::create_directories(dir);
    HeadlessOptions o;
    o.clock = "03-21-1991 07:00:00";
    o.shotsDir = dir.string();
    o.directory = dir.string();
    o.printerTarget = printerTarget.empty() ? (dir / "printed.prn").string() : printerTarget;
    platform = makeHeadlessPlatform(o);
    ProgramSettings& s = settings;
    s.home = {40.0f, -75.0f};
    s.sunspotNumber = 100.0f;
    s.methodCode = 2;
    s.bandCount = 2;
    s.band(1).frequency = 14.0f;
    s.band(2).frequency = 21.0f;
    test::setWorkedExampleMoment(run);
    run.candidates[3] = Candidate{"G", "England", 51.0f, 0.0f};
  }
  ~SummaryRig() {
    // The platform goes first, while its directory still exists. The error_code form of remove_all
    // reports failure without throwing, since an exception leaving a destructor would end the
    // whole test run.
    platform.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Like the engine: 128 columns on every call, and values that tell the
  // calls apart by their local time.
  Predictor predictor() {
    // The lambda holds this, so a predictor must not outlive its rig.
    return [this](const PathRequest& q) {
      queries.push_back(q);
      platform->printer().setWidth(128);
      PathOutcome o;
      o.prediction.hops = 2;
      o.prediction.Fmuf = 23.0f;
      o.prediction.Fluf = 12.05f;
      o.prediction.FEcof = 9.4f;
      // Western longitudes are negative and 15 degrees make an hour: 7.0 local at -75 gives 7 + 5
      // = 12 GMT.
      o.prediction.GMT = positiveMod(q.localTime - q.home.lon / 15.0f, 24.0f);
      o.prediction.ELEV = 6.05f;
      // signals[0] belongs to band row 1, the 14 MHz band. The negative values are losses that the
      // table prints without their sign.
      o.signals[0] = BandSignal{-4.25f, -4.25f, -1.0f, 20.0f, 3.0f};
      o.signals[1] = BandSignal{-3.0f, -2.5f, -0.5f, 8.0f, 15.3f};
      return o;
    };
  }

  // The summary of candidate slot n, as the main loop asks for it.
  PathSummary show(int n) {
    const Candidate dx = run.candidates[n];
    return showPathSummary(*platform, ReportSubject{settings, run, dx}, predictor(),
                           [this](float lat, float lon) { drawn.emplace_back(lat, lon); });
  }

  // The row text comes without its trailing blanks, so a cleared cell at the end of a row shows
  // only as a shorter string.
  std::string row(int r) const { return screenRowText(platform->screenView(), r); }
  std::string printed() {
    // Flushing before the read keeps output still held by the platform from being missed.
    platform->flushPrinter();
    return test::slurp(dir / "printed.prn");
  }
};

TEST(PathSummary, HeaderRowsAndTableCoverWhatAnEarlierSummaryShowed) {
  SummaryRig rig;
  Platform& p = *rig.platform;
  // Leftovers of a longer summary in every cell the summary rewrites.
  for (int r = 1; r <= 3; ++r) {
    p.locate(r, 1);
    p.print(std::string(79, 'X'));
  }
  const PathSummary summary = rig.show(3);

  const std::string title = buildTitle("G", "England");
  ASSERT_EQ(title.size(), 49u);
  // The heading ends at column 24, column 25 is not written, the title starts
  // at 26 and the 54 blanks before it clear up to column 79.
  EXPECT_EQ(rig.row(1), "Predicting Short Path toX" + title.substr(0, 48));  // its closing blank ends the row
  // The 43-character MUF line ends at column 68, yet no X follows it, so the summary has to blank
  // the rest of the row as well.
  EXPECT_EQ(rig.row(2), "Range= 5706km, 3084nm   XFmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops");
  // On this row only columns 1 to 24 are rewritten; the X of column 25 and the 54 after it
  // survive.
  EXPECT_EQ(rig.row(3), "Az=  51 El=  6.1 deg    X" + std::string(54, 'X'));
  EXPECT_EQ(rig.row(5), "Signal Predictions (dB)");
  EXPECT_EQ(rig.row(6), "");
  EXPECT_EQ(rig.row(7), "Freq  Lref  Labs Prcv");
  EXPECT_EQ(rig.row(8), "       Ltx   Lrx");
  // Band row 2 is listed before row 1, so the higher frequency comes first.
  EXPECT_EQ(rig.row(9), "21.0   0.5   8.0   15");
  EXPECT_EQ(rig.row(10), "       3.0   2.5");
  EXPECT_EQ(rig.row(11), "14.0   1.0  20.0    3");
  // 4.25 is exact in binary and still becomes 4.3, so halves round away from zero here; rounding
  // half to even would give 4.2.
  EXPECT_EQ(rig.row(12), "       4.3   4.3");

  ASSERT_EQ(rig.queries.size(), 1u);
  EXPECT_EQ(rig.queries[0].localTime, 7.0f);
  EXPECT_EQ(rig.queries[0].month, 3);
  ASSERT_EQ(rig.drawn.size(), 1u);
  EXPECT_EQ(rig.drawn[0], (std::pair<float, float>{51.0f, 0.0f}));
  EXPECT_EQ(summary.request.dx.lat, 51.0f);
  EXPECT_EQ(summary.outcome.prediction.ELEV, 6.05f);
  EXPECT_EQ(rig.printed(), "");
}

// The full report predicts UTC hours 0 to 24, which makes 25 calls on top of the summary's own,
// and ends two pages, the hour tables and the chart. With both switches on, the counts stay at 26,
// 25 and 2, so no short summary is added.
TEST(PathSummary, PrintSwitchesChooseTheFullReportOrTheShortSummary) {
  struct Case {
    const char* what;
    bool printToggle, diagnosticMode;
    std::size_t predictions;  // the summary's own, then 25 for a full report
    std::size_t hourLines, formFeeds;
  };
  const Case cases[] = {
      {"neither", false, false, 1, 0, 0},
      {"printing", true, false, 26, 25, 2},
      {"diagnostic only: the short summary", false, true, 1, 1, 1},
      {"both: only the full report", true, true, 26, 25, 2},
  };
  for (const Case& c : cases) {
    // A new rig for each case starts the query log and the printer file empty.
    SummaryRig rig;
    rig.run.printToggle = c.printToggle;
    rig.run.diagnosticMode = c.diagnosticMode;
    rig.show(3);
    const std::string prn = rig.printed();
    EXPECT_EQ(rig.queries.size(), c.predictions) << c.what;
    EXPECT_EQ(countOf(prn, "\r\nT="), c.hourLines) << c.what;
    EXPECT_EQ(countOf(prn, "\f"), c.formFeeds) << c.what;
    // Nothing was printed in this case, and calling back() on an empty string is undefined.
    if (c.hourLines == 0) continue;
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(prn.rfind("Predicting Short Path to" + buildTitle("G", "England") + "\r\n" +
                            "Range= 5706km, 3084nmAz=  51 El=  6.1 deg\r\n" +
                            "21 Mar  07:00 Local .. Sunspot Number =  100\r\n",
                        0),
              0u)
        << c.what;
    EXPECT_EQ(prn.back(), '\f') << c.what;
  }
}

TEST(PathSummary, ShortSummaryShowsTheTimeItsPredictionUsed) {
  SummaryRig rig;
  rig.run.diagnosticMode = true;
  // This differs from the 7.0 of the worked example, so a time taken from elsewhere would show. At
  // longitude 15 east, GMT is 23.5 - 1 = 22.5.
  rig.run.localHours = 23.5f;
  rig.settings.home.lon = 15.0f;
  rig.show(3);
  EXPECT_NE(rig.printed().find("\r\nT= 23.5 GMT= 22.5 Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops\r\n\f"),
            std::string::npos);
}

TEST(PathSummary, PrinterThatFailsEveryPageIsToldOnScreenOnceForTheReport) {
  // The leading bar makes the target a command, and false exits with a failure status whatever it
  // is sent.
  SummaryRig rig("|false");
  rig.run.printToggle = true;
  const int rows = rig.platform->textRows();
  // The capture spans only show(), without a flush from the test, so the failure has to be
  // reported before show() returns.
  testing::internal::CaptureStderr();
  rig.show(3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rig.row(rows - 2).rfind("Printer Output Failed", 0), 0u) << rig.row(rows - 2);
  EXPECT_EQ(rig.row(rows - 1).rfind("Page Kept in QUORIX.PRN", 0), 0u) << rig.row(rows - 1);
  // Two pages fail, but the user is told once; the kept file must still hold both.
  EXPECT_EQ(countOf(err, "quorix87:"), 1u) << err;
  EXPECT_EQ(countOf(test::slurp(rig.dir / "QUORIX.PRN"), "\f"), 2u) << "both pages kept, once each";
}

}  // namespace
}  // namespace quorix
