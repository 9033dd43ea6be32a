// Whole sessions of the interactive program on the headless platform: the
// start-up chain with the shipped data, then the main loop driven by a key
// script.  Each session runs in a directory of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/headless/screen_picture.hpp"
#include "shell/application.hpp"
#include "shell/main_loop.hpp"
#include "shell/program_context.hpp"
#include "../support/file_text.hpp"
#include "../support/home_zone.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// Title key, then any non-digit key accepts the options menu.
constexpr const char* kStart = "{ENTER}x";
constexpr const char* kClock = "03-21-2027 07:00:00";

using test::slurp;

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(QUORIX_BINARY_DIR) / "sessions" / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& f : fs::directory_iterator(fs::path(QUORIX_SOURCE_DIR) / "data"))
      if (f.path().filename() != "README.md") fs::copy_file(f.path(), dir / f.path().filename());
  }

  // Runs the program until the script ends it; returns the exit status.
  int run(const std::string& keys, const std::string& clock = kClock) {
    HeadlessOptions options;
    options.keys = keys;
    options.clock = clock;
    options.shotsDir = dir.string();
    options.directory = dir.string();
    options.printerTarget = printerTarget;
    options.printerPaper = printerPaper;
    platform = makeHeadlessPlatform(options);
    app = std::make_unique<Application>(*platform);
    int status = -1;
    try {
      app->run([this] {
        platform->waitKey();
        platform->clearScreen();
      });
    } catch (const ProgramExit& e) {
      status = e.status();
    }
    return status;
  }
  RunState& state() { return app->context().run; }
  std::string row(int r) { return screenRowText(platform->screenView(), r); }
  std::string shot(const std::string& name) { return slurp(dir / (name + ".txt")); }
  // The printed output, once the platform has delivered it.
  std::string printed() {
    app.reset();
    platform.reset();
    return slurp(dir / "QUORIX.PRN");
  }

  fs::path dir;
  std::string printerTarget;  // empty: QUORIX.PRN
  Paper printerPaper = Paper::letter;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Application> app;
};

TEST_F(Session, ADamagedSeaMapIsShownAndReadAgainAfterAKey) {
  const std::string good = slurp(dir / "SEA-MAP.DAT");
  std::ofstream(dir / "SEA-MAP.DAT", std::ios::binary) << good.substr(0, 100);  // cut short
  // Title key; the prompt; its key reads the file again, still damaged: the prompt again.
  EXPECT_EQ(run("{ENTER}{SHOT damaged}y{SHOT again}"), 2) << "the script ends waiting at the prompt";
  for (const char* name : {"damaged", "again"}) {
    const std::string screen = shot(name);
    EXPECT_NE(screen.find("File SEA-MAP.DAT cannot be Used"), std::string::npos) << name << "\n" << screen;
    EXPECT_NE(screen.find("Correct or Replace This File in Current Drive"), std::string::npos) << screen;
  }
}

TEST_F(Session, LatLonEntryPredictsForTheTypedPosition) {
  ASSERT_EQ(run(std::string(kStart) + "{F3}45{ENTER}75.55{ENTER}{SHOT done}{F9}"), 0);
  const Candidate& c = state().candidates[1];
  EXPECT_EQ(c.lat, 45.0f);
  EXPECT_EQ(c.lon, -75.6f);
  EXPECT_EQ(c.prefix, "");
  EXPECT_EQ(c.name, "Lat=  45 .. Long=  75.6");
  EXPECT_EQ(state().rememberedDx, 0);
  const std::string screen = shot("done");
  EXPECT_NE(screen.find("Predicting Short Path to"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Lat=  45 .. Long=  75.6"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Signal Predictions (dB)"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Range="), std::string::npos) << screen;
  EXPECT_NE(screen.find(" F1Pfx F2Ctry F3Lat/Lon"), std::string::npos) << screen;
}

// A grid locator typed as the latitude is the whole position: no longitude
// is asked.  A text that is neither number nor locator is asked again.
TEST_F(Session, LatLonEntryTakesAGridLocatorForTheWholePosition) {
  ASSERT_EQ(run(std::string(kStart) + "{F3}FN3{ENTER}{SHOT redo}fn31PR{ENTER}{SHOT done}{F9}"), 0);
  EXPECT_NE(shot("redo").find("Redo from start"), std::string::npos) << shot("redo");
  const Candidate& c = state().candidates[1];
  EXPECT_FLOAT_EQ(c.lat, 41.729167f);
  EXPECT_FLOAT_EQ(c.lon, -72.708333f);
  EXPECT_EQ(c.name, "Grid FN31pr");
  const std::string screen = shot("done");
  EXPECT_EQ(screen.find("Enter DX Lon"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Grid FN31pr"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Range="), std::string::npos) << screen;
}

// Escape at any prompt of F1, F2, F3, F4 and F11 leaves the dialogue: the
// candidates, the DX on the screen, the date and time and the band map stay
// as they were.  (F1 W6 first, so there is a candidate list and a path.)
TEST_F(Session, EscapeAtTheDialoguePromptsChangesNothing) {
  const std::string escapes[] = {
      "{F1}{ESC}",           "{F1}VK9{ENTER}{ESC}",  // at the prefix and at the selection
      "{F2}jap{ESC}",        "{F2}japan{ENTER}{ESC}",   "{F3}{ESC}",
      "{F3}45{ENTER}7{ESC}",  // at the latitude and at the longitude
      "{F4}{ESC}",           "{F4}12-31{ENTER}23{ESC}", "{F11}{ESC}",
  };
  for (const std::string& escape : escapes) {
    SCOPED_TRACE(escape);
    ASSERT_EQ(run(std::string(kStart) + "{F1}W6{ENTER}{ENTER}{SHOT before}" + escape + "{SHOT after}{F9}"), 0);
    const Candidate& w6 = state().candidates[1];
    EXPECT_EQ(w6.prefix, "W6");
    EXPECT_EQ(w6.name, "California, USA");
    EXPECT_EQ(w6.lon, -119.5f);  // chosen once, east-positive
    EXPECT_EQ(state().rememberedDx, 1);
    EXPECT_EQ(state().dateText, "03-21-2027");
    EXPECT_EQ(state().timeText, "07:00:00");
    const std::string after = shot("after");
    EXPECT_NE(after.find("W6  California, USA"), std::string::npos) << after;
    EXPECT_NE(after.find("21 Mar  07:00 Local"), std::string::npos) << after;
    EXPECT_EQ(after.find("Enter DX"), std::string::npos) << after;  // the panel is cleared
    EXPECT_EQ(after.find("Date (MM-DD)"), std::string::npos) << after;
  }
}

// A position the engine refuses gives its reason beside the new title; the
// range and bearing of the DX before it must not stay on the screen.
TEST_F(Session, ARefusedPredictionLeavesNoEarlierRangeOnTheScreen) {
  ASSERT_EQ(run(std::string(kStart) + "{F1}W6{ENTER}{ENTER}{SHOT w6}{F6}{F3}95{ENTER}10{ENTER}{SHOT refused}{F9}"), 0);
  ASSERT_NE(shot("w6").find("Range="), std::string::npos) << shot("w6");
  const std::string screen = shot("refused");
  EXPECT_NE(screen.find("No prediction: a latitude lies beyond 90 degrees"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Lat=  95 .. Long=  10"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Range="), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Az="), std::string::npos) << screen;
  EXPECT_EQ(row(1).substr(0, 24), "Predicting Long  Path to");
}

// The DX typed at the home's own position is no path: said so, nothing
// predicted, as the batch tool says it.
TEST_F(Session, TheHomePositionAsTheDxIsSaidToBeNoPath) {
  ASSERT_EQ(run(std::string(kStart) + "{F3}40{ENTER}105.3{ENTER}{SHOT home}{F9}"), 0);
  const std::string screen = shot("home");
  EXPECT_NE(screen.find("No prediction: the DX is at the home position"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Range="), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Hops"), std::string::npos) << screen;
}

TEST_F(Session, ShortLongSwitchBeforeAPredictionOnlyTurnsTheFlag) {
  ASSERT_EQ(run(std::string(kStart) + "{F6}{SHOT after}{F9}"), 0);
  EXPECT_TRUE(state().longPath);
  EXPECT_EQ(shot("after").find("Predicting"), std::string::npos);
}

TEST_F(Session, ShortLongSwitchAfterAPrefixLookupRepeatsThePrediction) {
  ASSERT_EQ(run(std::string(kStart) + "{F1}G{ENTER}{ENTER}{SHOT short}{F6}{SHOT long}{F9}"), 0);
  EXPECT_EQ(state().rememberedDx, 1);
  EXPECT_NE(shot("short").find("Predicting Short Path to"), std::string::npos) << shot("short");
  EXPECT_NE(shot("long").find("Predicting Long  Path to"), std::string::npos) << shot("long");
}

// F6 predicts again for the DX on the screen, however it was found; a later
// lookup refilling the candidate slots must not change which DX that is.
TEST_F(Session, ShortLongSwitchRepeatsTheDxOnScreen) {
  struct Case {
    const char* keys;
    const char* title;  // the DX both predictions name
  };
  const Case cases[] = {
      {"{F1}G{ENTER}{ENTER}{F2}japan{ENTER}2{ENTER}{SHOT short}{F6}{SHOT long}", "JA1  Kanto, Japan"},
      {"{F3}45{ENTER}75.55{ENTER}{SHOT short}{F6}{SHOT long}", "Lat=  45 .. Long=  75.6"},
      {"{F2}japan{ENTER}2{ENTER}{F3}45{ENTER}75.55{ENTER}{SHOT short}{F6}{SHOT long}", "Lat=  45 .. Long=  75.6"},
      {"{F3}45{ENTER}75.55{ENTER}{F1}ea8abc{ENTER}{ENTER}{SHOT short}{F6}{SHOT long}", "EA8  Canary Islands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(run(std::string(kStart) + c.keys + "{F9}"), 0);
    EXPECT_EQ(row(1).substr(0, 24), "Predicting Long  Path to");
    EXPECT_NE(row(1).find(c.title), std::string::npos) << row(1);
    EXPECT_NE(shot("short").find("Predicting Short Path to"), std::string::npos) << shot("short");
    EXPECT_NE(shot("short").find(c.title), std::string::npos) << shot("short");
    // The long path is the other way round the earth: range and bearing differ.
    EXPECT_NE(shot("short").substr(0, 240), shot("long").substr(0, 240));
  }
}

TEST_F(Session, PrintingOnPutsTheFullReportInThePrinterFile) {
  ASSERT_EQ(run(std::string(kStart) + "{F8}{F3}45{ENTER}75.55{ENTER}{F9}"), 0);
  EXPECT_TRUE(state().printToggle);
  const std::string prn = printed();
  EXPECT_EQ(prn.rfind("Predicting Short Path to", 0), 0u) << prn.substr(0, 200);
  EXPECT_EQ(countOf(prn, "\r\nT="), 25u);
  EXPECT_EQ(countOf(prn, "\f"), 2u);
  EXPECT_NE(prn.find("FREQUENCY DATA SHOWING MUF AND RANGE FROM F(90%) TO F(10%)"), std::string::npos);
  EXPECT_EQ(prn.find("KHOP"), std::string::npos);
}

// A printer target ending in .pdf gets the same pages as a PDF document:
// its text is the printer file's, page for page.
TEST_F(Session, PrintingToAPdfFileGivesThePrintedPages) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string keys = std::string(kStart) + "{F8}{F3}45{ENTER}75.55{ENTER}{F9}";
  ASSERT_EQ(run(keys), 0);
  const std::string prn = printed();
  printerTarget = (dir / "report.pdf").string();
  printerPaper = Paper::a4;
  fs::remove(dir / "QUORIX.PRN");
  ASSERT_EQ(run(keys), 0);
  EXPECT_EQ(printed(), "") << "nothing goes to QUORIX.PRN";
  const std::string pdf = slurp(dir / "report.pdf");
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_FALSE(fs::exists(dir / "report.pdf.part"));
  const std::string txt = (dir / "report.txt").string();
  ASSERT_EQ(std::system(("pdftotext -fixed 6.9009 '" + printerTarget + "' '" + txt + "'").c_str()), 0);
  const std::string text = slurp(txt);
  // 25 hours on A4's 70-line pages, then the chart page: as many pages as
  // the printer file has form feeds and full pages.
  std::size_t lines = 0, pages = 0;
  for (std::size_t i = 0; i < prn.size(); ++i) {
    // A form feed ends a page, and so does a full page not followed by one.
    const bool pageEnds = prn[i] == '\f' ||
                          (prn[i] == '\n' && ++lines == 70 && i + 1 < prn.size() && prn[i + 1] != '\f');
    if (pageEnds) {
      ++pages;
      lines = 0;
    }
  }
  EXPECT_EQ(countOf(text, "\f"), pages);
  EXPECT_EQ(countOf(text, " T="), 25u);
  EXPECT_NE(text.find("FREQUENCY DATA SHOWING MUF AND RANGE FROM F(90%) TO F(10%)"), std::string::npos);
}

TEST_F(Session, DiagnosticModePrintsTheDumpAndTheShortSummary) {
  ASSERT_EQ(run(std::string(kStart) + "{F10}{F3}45{ENTER}75.55{ENTER}{F9}"), 0);
  const std::string prn = printed();
  EXPECT_EQ(prn.rfind("KHOP =", 0), 0u) << prn.substr(0, 200);
  const std::size_t summary = prn.find("Predicting Short Path to");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_LT(prn.rfind("KHOP =", summary), summary);  // the dump comes first
  EXPECT_EQ(countOf(prn, "\r\nT="), 1u);
  EXPECT_NE(prn.find("T=  7.0 GMT="), std::string::npos);
  EXPECT_EQ(countOf(prn, "\f"), 1u);
  EXPECT_EQ(prn.back(), '\f');
}

TEST_F(Session, TypedDateAndTimeHoldUntilRealTimeIsChosen) {
  // 13-01 is refused and asked for again; the time is then typed.
  ASSERT_EQ(run(std::string(kStart) + "{F4}13-01{ENTER}12-31{ENTER}23:59{ENTER}{SHOT fixed}{F5}{SHOT real}{F9}"), 0);
  EXPECT_NE(shot("fixed").find("31 Dec  23:59 Local"), std::string::npos) << shot("fixed");
  EXPECT_NE(shot("real").find("21 Mar  07:00 Local"), std::string::npos) << shot("real");
  EXPECT_EQ(state().dateText, "03-21-2027");
  EXPECT_EQ(state().monthIndex, 2);
}

// Dates and times as typed: one-digit fields and the other separators are
// read as meant; a day beyond its month and what is no time are asked again.
TEST_F(Session, TypedDateAndTimeAreReadAsMeant) {
  struct Case {
    const char* answers;
    const char* status;
  };
  const Case cases[] = {
      {"6-21{ENTER}7:30{ENTER}", "21 Jun  07:30 Local"},
      {"06/21{ENTER}7.30{ENTER}", "21 Jun  07:30 Local"},
      {"02-31{ENTER}02-29{ENTER}abc{ENTER}23.05{ENTER}", "29 Feb  23:05 Local"},
      {"04-31{ENTER}{ENTER}{ENTER}", "21 Mar  07:00 Local"},  // refused, then the clock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ASSERT_EQ(run(std::string(kStart) + "{F4}" + c.answers + "{SHOT fixed}{F9}"), 0);
    EXPECT_NE(shot("fixed").find(c.status), std::string::npos) << shot("fixed");
  }
}

// F4's time is the home zone's clock: 12:00 in Denver in July is 18 UTC,
// which the engine predicts for; the hour line shows both.
TEST_F(Session, TypedTimeIsTheHomeZonesClock) {
  const test::HomeZone denver("America/Denver");
  ASSERT_EQ(run(std::string(kStart) + "{F10}{F4}07-01{ENTER}12:00{ENTER}{F3}45{ENTER}75.55{ENTER}{F9}"), 0);
  const std::string prn = printed();
  EXPECT_NE(prn.find("T= 12.0 GMT= 18.0 "), std::string::npos) << prn.substr(prn.find("Predicting"), 400);
  EXPECT_NE(prn.find("01 Jul  12:00 Local"), std::string::npos);
}

TEST_F(Session, AnOrdinaryFirstKeyRepeatsNothingWithoutARebuild) {
  ASSERT_EQ(run(std::string(kStart) + "{F9}"), 0);  // builds and caches the map halves
  ASSERT_TRUE(fs::exists(dir / "QUORIX1.SCR"));
  ASSERT_EQ(run(std::string(kStart) + "{ENTER}{SHOT after}{F9}"), 0);
  EXPECT_EQ(state().selectedOption, 9);
  EXPECT_EQ(shot("after").find("Enter DX Prefix"), std::string::npos) << shot("after");
}

TEST_F(Session, AnOrdinaryFirstKeyAfterARebuildStartsThePrefixLookup) {
  ASSERT_EQ(run(std::string(kStart) + "{ENTER}{SHOT lookup}G{ENTER}{ENTER}{F9}"), 0);
  EXPECT_NE(shot("lookup").find("Enter DX Prefix"), std::string::npos) << shot("lookup");
  EXPECT_EQ(state().rememberedDx, 1);
}

TEST_F(Session, AFunctionKeyTypedWhileAnOptionRunsRepeatsTheLastOption) {
  ASSERT_EQ(run(std::string(kStart) + "{F3}{AHEAD}45{ENTER}75.55{ENTER}{F10}{/AHEAD}10{ENTER}20{ENTER}{F9}"), 0);
  EXPECT_FALSE(state().diagnosticMode);  // F10 was not trapped: it repeated option 3
  EXPECT_EQ(state().candidates[1].lat, 10.0f);
  EXPECT_EQ(state().candidates[1].lon, -20.0f);
}

// The key typed right after a trapped function key belongs to the option it
// starts, however the two arrive: in separate reads after an idle wait, or
// together in one read.
TEST_F(Session, TheKeyAfterATrappedFunctionKeyReachesTheOption) {
  const char* scripts[] = {
      "{WAIT 1}{F1}G{ENTER}{SHOT list}{ENTER}{F9}",
      "{AHEAD}{F1}G{ENTER}{/AHEAD}{SHOT list}{ENTER}{F9}",
  };
  for (const char* keys : scripts) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(run(std::string(kStart) + keys), 0);
    EXPECT_NE(shot("list").find(" 1 G  England"), std::string::npos) << shot("list");
    EXPECT_EQ(state().rememberedDx, 1);
    EXPECT_EQ(state().candidates[1].prefix, "G");
  }
}

TEST_F(Session, TheTimerRecomposesTheMapInRealTimeOnly) {
  // The shipped settings redraw every 5 minutes.
  ASSERT_EQ(run(std::string(kStart) + "{WAIT 301}{SHOT later}{F9}"), 0);
  EXPECT_EQ(state().timeText.substr(0, 5), "07:05");
  EXPECT_NE(shot("later").find("21 Mar  07:05 Local"), std::string::npos) << shot("later");

  ASSERT_EQ(run(std::string(kStart) + "{F4}03-21{ENTER}07:00{ENTER}{WAIT 301}{SHOT later}{F9}"), 0);
  EXPECT_EQ(state().timeText, "07:00");
  EXPECT_NE(shot("later").find("21 Mar  07:00 Local"), std::string::npos) << shot("later");
}

// The settings pages are on the text screen: a redraw falling due while they
// are shown must not write the map's status line over them; the map follows
// the clock again once the menu is accepted.
TEST_F(Session, NoAutoRedrawOverTheSettingsPages) {
  ASSERT_EQ(run(std::string(kStart) +
                "{F7}{WAIT 400}{SHOT menu}1{WAIT 400}50{ENTER}{SHOT changed}8{WAIT 400}{SHOT bands}{ENTER}x"
                "{SHOT map}{WAIT 301}{SHOT redrawn}{F9}"),
            0);
  for (const char* page : {"menu", "changed", "bands"}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(shot(page).find("Local .."), std::string::npos) << shot(page);
  }
  EXPECT_NE(shot("menu").find("     1- Sunspot Number = 100"), std::string::npos) << shot("menu");
  EXPECT_NE(shot("changed").find("     1- Sunspot Number =  50"), std::string::npos) << shot("changed");
  EXPECT_NE(shot("changed").find("     3- Auto Redraw of Solar Terminator Every   5 min"), std::string::npos)
      << shot("changed");
  // 20 minutes passed on the settings pages; the real-time start took them.
  EXPECT_NE(shot("map").find("21 Mar  07:20 Local .. Sunspot Number =   50"), std::string::npos) << shot("map");
  EXPECT_NE(shot("redrawn").find("21 Mar  07:25 Local"), std::string::npos) << shot("redrawn");
}

// The bar's colours, on a headless screen of its own.
TEST(FunctionKeyBar, LabelColoursFollowTheSwitches) {
  HeadlessOptions options;
  options.clock = kClock;
  auto platform = makeHeadlessPlatform(options);
  ProgramContext ctx(*platform);
  ctx.run.mode.textRows = 25;
  auto colourAt = [&](int col) {
    const ScreenView v = platform->screenView();
    return static_cast<int>(v.cells[(25 - 1) * v.textCols + (col - 1)].fg);
  };
  // Labels: "Sh/LngPth" from column 46, "TgPrt" from column 66.
  drawFunctionKeyBar(ctx);
  EXPECT_EQ(screenRowText(platform->screenView(), 25),
            " F1Pfx F2Ctry F3Lat/Lon F4Dat/Tim F5R Time F6Sh/LngPth F7ChPar F8TgPrt F9Quit");
  EXPECT_EQ(colourAt(2), 2);
  EXPECT_EQ(colourAt(4), 14);
  EXPECT_EQ(colourAt(46), 14);
  EXPECT_EQ(colourAt(66), 14);
  ctx.run.longPath = true;
  ctx.run.printToggle = true;
  drawFunctionKeyBar(ctx);
  EXPECT_EQ(colourAt(46), 12);
  EXPECT_EQ(colourAt(66), 11);
  ctx.run.printToggle = false;  // F8 twice: back to 14
  drawFunctionKeyBar(ctx);
  EXPECT_EQ(colourAt(66), 14);
}

}  // namespace
}  // namespace quorix
