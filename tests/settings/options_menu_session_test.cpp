// Scripted sessions through the options menu, the band table, the video
// error screen and the file prompts, checked by the QUORIX.DEF left on disk
// and the screen text the operator saw.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/memory_block.hpp"
#include "settings_session.hpp"
#include "settings/band_table.hpp"
#include "settings/defaults_file.hpp"
#include "settings/defaults_format.hpp"
#include "settings/missing_file_prompt.hpp"
#include "settings/options_menu.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {
namespace {

using test::crlf;
using test::keys;
using test::ScriptKey;
using test::SettingsSession;

// Five bands, two of them vertical at the far end.
ProgramSettings fiveBands() {
  ProgramSettings s;
  s.graphicsModeName = "VGA";
  s.home = {51.5f, typedLongitudeToEast(0.1f)};
  s.sunspotNumber = 80.0f;
  s.redrawMinutes = 5.0f;
  const float freqs[] = {3.5f, 7.0f, 14.0f, 21.0f, 28.0f};
  for (int row = 1; row <= 5; ++row) {
    s.band(row) = BandEntry{freqs[row - 1], 10.0f, "Hor", 0.0f, 20.0f, row > 3 ? "Vert" : "Hor", 2.0f};
  }
  s.bandCount = 5;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.methodCode = 1;
  return s;
}

// The settings as they stand on disk, read the way the program reads them.
ProgramSettings onDisk(const SettingsSession& session) {
  const std::optional<std::string> text = session.file("QUORIX.DEF");
  EXPECT_TRUE(text);
  const DefaultsParseResult r = parseDefaults(text.value_or(""), ProgramSettings{});
  EXPECT_TRUE(r.ok) << r.error;
  return r.settings;
}

std::string fileLine(const std::string& text, int line) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

// True when the accept sequence rebuilt the map.
bool runMenu(SettingsSession& session) {
  bool rebuilt = false;
  EXPECT_NO_THROW(rebuilt = session.runOptionsMenu()) << "script left " << session.backend().keysLeft() << " keys";
  EXPECT_EQ(session.backend().keysLeft(), 0u);
  return rebuilt;
}

TEST(OptionsMenuSession, EachItemStoresWhatTheOperatorTypedAndTheMenuShowsIt) {
  struct Case {
    const char* label;
    const char* typed;
    const char* menuRow;                   // as shown after the change
    void (*change)(ProgramSettings&);      // what the rewritten file must hold
  };
  const Case cases[] = {
      {"flux 150", "1-150\rx", "     1- Sunspot Number = 105", [](ProgramSettings& s) { s.sunspotNumber = 104.96f; }},
      {"sunspot 0", "10\rx", "     1- Sunspot Number =   0", [](ProgramSettings& s) { s.sunspotNumber = 0.0f; }},
      {"75 west", "240\r75\rx", "     2- Home Latitude/Longitude =  40.0 N /   75.0 W",
       [](ProgramSettings& s) { s.home = {40.0f, -75.0f}; }},
      {"200 east", "2-33.9\r-200\rx", "     2- Home Latitude/Longitude = -33.9 N /  160.0 W",
       [](ProgramSettings& s) { s.home = {-33.9f, -160.0f}; }},
      {"400 west", "20\r400\rx", "     2- Home Latitude/Longitude =   0.0 N /   40.0 W",
       [](ProgramSettings& s) { s.home = {0.0f, -40.0f}; }},
      {"redraw", "312\rx", "     3- Auto Redraw of Solar Terminator Every  12 min",
       [](ProgramSettings& s) { s.redrawMinutes = 12.0f; }},
      {"power", "41500\rx", "     4- Home Transmitter Power Output=1500 Watts",
       [](ProgramSettings& s) { s.transmitterPower = 1500.0f; }},
      {"elevation", "512.5\rx", "     5- Minimum Elevation Angle= 12.5 deg",
       [](ProgramSettings& s) { s.minElevation = 12.5f; }},
      {"empty then e", "7\re\rx", "     7- Propagatation Method MaxiMUF 3.0 using Path Endpoint Bounces",
       [](ProgramSettings& s) { s.methodCode = -1; }},
      {"2 then A", "72\rA\rx", "     7- Propagatation Method MiniMUF 3.5 using All Bounces",
       [](ProgramSettings& s) { s.methodCode = 2; }},
      {"2 then E", "72\rE\rx", "     7- Propagatation Method MiniMUF 3.5 using Path Endpoint Bounces",
       [](ProgramSettings& s) { s.methodCode = -2; }},
      {"type 9 then 3", "69\r3\rx", "     6- Graphics Mode EGA-MONOCHROME",
       [](ProgramSettings& s) { s.graphicsModeName = "EGA-MONOCHROME"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsSession session(formatDefaults(fiveBands()), keys(c.typed));
    runMenu(session);
    EXPECT_TRUE(session.sawRow(c.menuRow));
    ProgramSettings expected = fiveBands();
    c.change(expected);
    EXPECT_EQ(session.file("QUORIX.DEF"), formatDefaults(expected));
  }
}

// An empty answer to a number keeps the value shown, and Escape at any
// prompt leaves the item (and the band row) as it was: the file written on
// accept is the one read, and the map is not rebuilt.
TEST(OptionsMenuSession, EmptyAnswersAndEscapeKeepEveryStoredSetting) {
  const char* const sessions[] = {
      "1\rx",          "2\r\rx",
      "2  \r \rx",     "3\rx",
      "4\rx",          "5\rx",  // empty (or blank) answers
      "1\x1bx",        "1-15\x1bx",
      "245\x1bx",      "245\r\x1bx",
      "2DM79\x1bx",    "3\x1bx",
      "41500\x1bx",    "5\x1bx",
      "6\x1bx",        "69\r\x1bx",
      "7\x1bx",        "72\r\x1bx",  // Escape at the first or a later prompt of an item
      "8\rx",          "8\x1bx",     // the band table left with Enter or Escape
      "81\r1\rx\rx",   "81\r2\rx\rx",
      "81\r3\rx\rx",   "81\r6\rx\rx",
      "81\r7\rx\rx",  // empty band answers
      "81\r1\x1bx\rx", "81\r114\x1bx\rx",
      "81\r4\x1bx\rx", "81\r7-3\x1bx\rx",  // Escape in a row
  };
  const std::string shipped = formatDefaults(fiveBands());
  for (const char* typed : sessions) {
    SCOPED_TRACE(::testing::PrintToString(std::string(typed)));
    SettingsSession session(shipped, keys(typed));
    EXPECT_FALSE(runMenu(session)) << "the map was rebuilt";
    EXPECT_EQ(session.file("QUORIX.DEF"), shipped);
    EXPECT_TRUE(session.sawRow("     2- Home Latitude/Longitude =  51.5 N /    0.1 W"));
  }
}

// The home latitude prompt takes a grid locator for the whole position, as
// F3 does for the DX: no longitude is asked, and the page shows the
// square's centre (DM79lr: 39.729 N, 105.042 W).
TEST(OptionsMenuSession, TheHomeLatitudePromptTakesAGridLocator) {
  SettingsSession session(formatDefaults(fiveBands()), keys("2DM7\r"
                                                            "dm79LR\r"
                                                            "x"));
  EXPECT_TRUE(runMenu(session)) << "a new home rebuilds the map";
  EXPECT_TRUE(session.sawRow("Redo from start"));  // DM7 is neither number nor locator
  EXPECT_TRUE(session.sawRow("     2- Home Latitude/Longitude =  39.7 N /  105.0 W"));
  EXPECT_FALSE(session.sawRow("Enter Home Longitude (Positive For West  Longitude, Negative East) ?"));
  const ProgramSettings stored = onDisk(session);
  EXPECT_NEAR(stored.home.lat, 39.729167, 1e-4);
  EXPECT_NEAR(stored.home.lon, -105.041667, 1e-4);
}

TEST(OptionsMenuSession, TheFileShowsTheStoredFormOfTypedValues) {
  SettingsSession session(formatDefaults(fiveBands()), keys("1-150\r" "240\r9.9\r" "7\re\r" "x"));
  runMenu(session);
  const std::string text = session.file("QUORIX.DEF").value_or("");
  EXPECT_EQ(fileLine(text, 2), " 40           -9.900001      104.96        5 ");
  EXPECT_EQ(fileLine(text, 23), " 100 ,         3            ,             -1 ");
}

TEST(OptionsMenuSession, GraphicsTypeListAndRepeatedPrompt) {
  SettingsSession session(formatDefaults(fiveBands()), keys("69\r3\rx"));
  const bool rebuilt = runMenu(session);
  for (const char* row : {"Graphics Types", " 1            CGA", " 3            EGA-Monochrome", " 6            HERC"}) {
    EXPECT_TRUE(session.sawRow(row)) << row;
  }
  EXPECT_TRUE(session.sawRow("Enter Graphics Type ( 1- 6 )? 9"));
  EXPECT_TRUE(session.sawRow("Enter Graphics Type ( 1- 6 )? 3"));
  EXPECT_EQ(session.run.screenMode, 10);
  EXPECT_EQ(session.run.mode.textRows, 25);
  EXPECT_TRUE(rebuilt) << "a new graphics type needs a new map";
}

TEST(OptionsMenuSession, ZeroNineALetterOrAFunctionKeyAccept) {
  // A hand-made file (LF lines, plain commas) comes back in the program's own form.
  const std::string handMade =
      "VGA\n51.5,-0.1,80,5\n"
      "3.5,10,Hor,0\n3.5,20,Hor,2\n7,10,Hor,0\n7,20,Hor,2\n14,10,Hor,0\n14,20,Hor,2\n"
      "21,10,Hor,0\n21,20,Vert,2\n28,10,Hor,0\n28,20,Vert,2\n"
      "0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n"
      "100,3,1\n";
  for (const std::string& key : std::vector<std::string>{"0", "9", "q", std::string("\0;", 2)}) {
    SettingsSession session(handMade, {ScriptKey{key, {}}});
    runMenu(session);
    EXPECT_EQ(session.file("QUORIX.DEF"), formatDefaults(fiveBands())) << key;
    EXPECT_FALSE(session.run.mapRebuildNeeded);
    EXPECT_EQ(session.run.screenMode, 12);
  }
}

TEST(OptionsMenuSession, ValuesThatWouldBreakThePredictionsAreAskedAgain) {
  struct Case {
    const char* label;
    const char* typed;
    const char* refusal;
    int refusals;
    void (*change)(ProgramSettings&);
  };
  const Case cases[] = {
      {"power", "40\r-5\r250\rx", "Power must be more than 0 W", 2,
       [](ProgramSettings& s) { s.transmitterPower = 250.0f; }},
      {"elevation", "590\r-1\r89.9\rx", "Angle must be from 0 to 89.9 deg", 2,
       [](ProgramSettings& s) { s.minElevation = 89.9f; }},
      {"latitude", "291\r-90.5\r-90\r10\rx", "Latitude must be from -90 to 90", 2,
       [](ProgramSettings& s) {
         s.home = {-90.0f, -10.0f};
       }},
      // The flux conversion overflows: NaN and infinity would be saved unreadable.
      {"solar flux", "1-1e38\r-1e13\r-150\rx", "Solar flux is too large", 2,
       [](ProgramSettings& s) { s.sunspotNumber = 104.96f; }},
      // Beyond what the engine's models cover, or below 0 after the conversion.
      {"sunspot number", "11e30\r401\r-60\r-1\r400\rx", "Sunspot number must be from 0 to 400", 4,
       [](ProgramSettings& s) { s.sunspotNumber = 400.0f; }},
      // No method 7 or 3, which the file would then be refused for.
      {"method", "77\r3\r2\re\rx", "Method must be 1 or 2", 2, [](ProgramSettings& s) { s.methodCode = -2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsSession session(formatDefaults(fiveBands()), keys(c.typed));
    runMenu(session);
    EXPECT_EQ(session.screensWithRow(c.refusal) > 0, true);
    ProgramSettings expected = fiveBands();
    c.change(expected);
    EXPECT_EQ(session.file("QUORIX.DEF"), formatDefaults(expected));
  }
}

TEST(OptionsMenuSession, RedrawIntervalArmsTheTimerOnlyWithinOneSecondToOneDay) {
  const struct {
    const char* typed;
    bool armed;
  } cases[] = {{"x", true}, {"30\rx", false}, {"31441\rx", false}, {"31440\rx", true}, {"3-5\rx", false}};
  for (const auto& c : cases) {
    SettingsSession session(formatDefaults(fiveBands()), keys(c.typed));
    runMenu(session);
    EXPECT_EQ(session.run.autoRedrawArmed, c.armed) << c.typed;
  }
}

TEST(OptionsMenuSession, TheArmedTimerRunsTheAutoRedraw) {
  SettingsSession* self = nullptr;
  std::vector<ScriptKey> script = keys("x");
  script.push_back({"a", [&] { self->backend().advanceClock(301.0); }});
  script.push_back({"b", {}});
  SettingsSession session(formatDefaults(fiveBands()), script);
  self = &session;
  ASSERT_NO_THROW(session.runOptionsMenu());
  session.platform().waitKey();
  session.platform().waitKey();
  EXPECT_EQ(session.redraws, 1);
}

// A cached map half as the map build saves it: one whole block of 65,000 bytes.
std::string wholeHalf(char fill) {
  const std::string data(static_cast<std::size_t>(kMapHalfFileBytes), fill);
  return *encodeMemoryBlock(data.data(), data.size());
}

TEST(OptionsMenuSession, AcceptRebuildsTheMapAfterAHomeChangeAndLoadsTheHalvesOtherwise) {
  for (const bool homeChanged : {true, false}) {
    SCOPED_TRACE(homeChanged ? "home changed" : "nothing changed");
    SettingsSession session(formatDefaults(fiveBands()), keys(homeChanged ? "210\r20\rx" : "x"));
    session.writeFile("QUORIX1.SCR", wholeHalf('w'));
    session.writeFile("QUORIX2.SCR", wholeHalf('e'));
    checkMapCache(session.platform(), session.run);
    EXPECT_FALSE(session.run.mapRebuildNeeded);
    const bool rebuilt = runMenu(session);
    EXPECT_EQ(session.mapCalls, homeChanged ? "prepare build " : "load ");
    EXPECT_FALSE(session.run.mapRebuildNeeded);
    // The main loop takes a rebuild as the option a plain key repeats.
    EXPECT_EQ(rebuilt, homeChanged);
  }
}

// Halves that passed the start-up check but are not whole when loaded
// (changed since) are rebuilt as missing ones are.
TEST(OptionsMenuSession, HalvesThatAreNotWholeWhenLoadedAreRebuilt) {
  SettingsSession session(formatDefaults(fiveBands()), keys("x"));
  session.halvesWhole = false;
  EXPECT_TRUE(runMenu(session));
  EXPECT_EQ(session.mapCalls, "load prepare build ");
  EXPECT_FALSE(session.run.mapRebuildNeeded);
}

// A map half gone when it is to be loaded stops at the missing-file prompt on
// the map screen; however long that takes, no auto redraw may draw the map
// over the prompt before the map is up.
TEST(OptionsMenuSession, NoAutoRedrawWhileAMapHalfIsAskedFor) {
  SettingsSession* self = nullptr;
  std::vector<ScriptKey> script = keys("x");
  script.push_back({" ", [&] {
                      self->backend().advanceClock(400.0);
                      self->writeFile("QUORIX1.SCR", "west");
                    }});
  SettingsSession session(formatDefaults(fiveBands()), script);
  self = &session;
  session.writeFile("QUORIX2.SCR", "east");
  int loads = 0;
  // As the map's own load step does: each half asked for before it is read.
  session.steps.loadMapHalves = [&] {
    ensureFilePresent(session.platform(), "QUORIX1.SCR");
    ensureFilePresent(session.platform(), "QUORIX2.SCR");
    ++loads;
    return true;
  };
  runMenu(session);
  EXPECT_TRUE(session.sawRow("File QUORIX1.SCR not Found on Current Drive"));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(session.redraws, 0);
  EXPECT_TRUE(session.run.autoRedrawArmed);
}

TEST(CheckMapCache, EitherHalfMissingNeedsARebuild) {
  const struct {
    bool west, east, rebuild;
  } cases[] = {{true, true, false}, {false, true, true}, {true, false, true}, {false, false, true}};
  for (const auto& c : cases) {
    SettingsSession session(std::nullopt, {});
    if (c.west) session.writeFile("QUORIX1.SCR", wholeHalf('w'));
    if (c.east) session.writeFile("QUORIX2.SCR", wholeHalf('e'));
    checkMapCache(session.platform(), session.run);
    EXPECT_EQ(session.run.mapRebuildNeeded, c.rebuild) << c.west << c.east;
  }
}

// A half that is there but not one whole saved block would show a map with
// land missing, and never be rebuilt: it counts as missing.
TEST(CheckMapCache, HalfThatIsNotAWholeSavedBlockNeedsARebuild) {
  const std::string whole = wholeHalf('w');
  const struct {
    const char* what;
    std::string east;
  } cases[] = {
      {"cut short", whole.substr(0, 30000)},
      {"empty", ""},
      {"a byte more", whole + "x"},
      {"a shorter block", *encodeMemoryBlock(whole.data(), 64000)},
      {"no block at all", std::string(whole.size(), 'e')},
  };
  for (const auto& c : cases) {
    SettingsSession session(std::nullopt, {});
    session.writeFile("QUORIX1.SCR", whole);
    session.writeFile("QUORIX2.SCR", c.east);
    checkMapCache(session.platform(), session.run);
    EXPECT_TRUE(session.run.mapRebuildNeeded) << c.what;
  }
}

// ---- Band table ----------------------------------------------------------

ProgramSettings noBands() {
  ProgramSettings s = fiveBands();
  for (BandEntry& b : s.bands) b = BandEntry{};
  s.bandCount = 0;
  return s;
}

TEST(BandTableSession, FrequencyChangesReSortOnLeaving) {
  struct Case {
    const char* label;
    ProgramSettings (*start)();
    const char* typed;  // from the options menu: 8, rows and items, Enter to leave, x to accept
    std::vector<float> frequencies;
    int bandCount;
  };
  const Case cases[] = {
      {"14, 7, 21 into rows 1-3", noBands, "81\r114\rx2\r17\rx3\r121\rx\rx", {7, 14, 21, 0, 0, 0, 0, 0, 0, 0}, 3},
      {"row 2 of five deleted", fiveBands, "82\r10\rx\rx", {3.5f, 14, 21, 28, 0, 0, 0, 0, 0, 0}, 4},
      {"144 frees its row", fiveBands, "83\r1144\rx\rx", {3.5f, 7, 21, 28, 0, 0, 0, 0, 0, 0}, 4},
      {"typed into a free row", fiveBands, "87\r11.8\rx\rx", {1.8f, 3.5f, 7, 14, 21, 28, 0, 0, 0, 0}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsSession session(formatDefaults(c.start()), keys(c.typed));
    runMenu(session);
    const ProgramSettings& s = session.settings;
    std::vector<float> freqs;
    for (const BandEntry& b : s.bands) freqs.push_back(b.frequency);
    EXPECT_EQ(freqs, c.frequencies);
    EXPECT_EQ(s.bandCount, c.bandCount);
    EXPECT_EQ(session.file("QUORIX.DEF"), formatDefaults(s));
  }
}

TEST(BandTableSession, DeletedRowMovesLastWithItsAntennasAndTheFileKeepsIt) {
  SettingsSession session(formatDefaults(fiveBands()), keys("82\r10\rx\rx"));
  runMenu(session);
  const std::string text = session.file("QUORIX.DEF").value_or("");
  EXPECT_EQ(fileLine(text, 3 + 2 * 4), " 0 ,           10 ,         Hor,           0 ");
  EXPECT_EQ(fileLine(text, 4 + 2 * 4), " 0 ,           20 ,         Hor,           2 ");
  EXPECT_EQ(fileLine(text, 3 + 2 * 3), " 28 ,          10 ,         Hor,           0 ");
}

TEST(BandTableSession, FrequencyOneStaysUntilTheFileIsReadAgain) {
  SettingsSession session(formatDefaults(fiveBands()), keys("85\r11\rx\rx"));
  runMenu(session);
  EXPECT_EQ(session.settings.bandCount, 5);
  EXPECT_EQ(session.settings.band(1).frequency, 1.0f);
  EXPECT_EQ(onDisk(session).bandCount, 4);
  EXPECT_EQ(onDisk(session).band(1).frequency, 3.5f);
}

// A height or gain the defaults file would be refused for is asked again.
TEST(BandTableSession, AntennaValuesBeyondTheLimitsAreAskedAgain) {
  const std::string typed = std::string("81\r") + "25000\r-3\r30\r" + "6100\r-41\r12\r" + "x" + "\r" + "x";
  SettingsSession session(formatDefaults(fiveBands()), keys(typed));
  runMenu(session);
  const BandEntry& b = session.settings.band(1);
  EXPECT_EQ(b.homeHeight, 30.0f / 3.28f);
  EXPECT_EQ(b.homeGain, 12.0f);
  EXPECT_GT(session.screensWithRow("Height must be from 0 to 3280 ft"), 0);
  EXPECT_GT(session.screensWithRow("Gain must be from -40 to 40 dBi"), 0);
  EXPECT_EQ(menuLimitProblem(session.settings), "");
}

TEST(BandTableSession, AntennaChangesDoNotReSort) {
  ProgramSettings start = fiveBands();
  std::swap(start.band(1).frequency, start.band(5).frequency);  // 28 ... 3.5, not in order
  const std::string typed = std::string("81\r") + "210\r" + "350\r" + "4vertical\r" + "5h\r" + "6-1.5\r" +
                            "72.15\r" + "x" + "\r" + "x";
  SettingsSession session(formatDefaults(start), keys(typed));
  runMenu(session);
  const BandEntry& b = session.settings.band(1);
  EXPECT_EQ(b.frequency, 28.0f);
  EXPECT_EQ(session.settings.band(5).frequency, 3.5f);
  EXPECT_EQ(session.settings.bandCount, 5);
  EXPECT_EQ(b.homeHeight, 10.0f / 3.28f);
  EXPECT_EQ(b.dxHeight, 50.0f / 3.28f);
  EXPECT_EQ(b.homePol, "Vert");
  EXPECT_EQ(b.dxPol, "Hor");
  EXPECT_EQ(b.homeGain, -1.5f);
  EXPECT_EQ(b.dxGain, 2.15f);
  EXPECT_TRUE(b.homeVertical);  // flags set at accept
  EXPECT_FALSE(b.dxVertical);
  EXPECT_EQ(fileLine(session.file("QUORIX.DEF").value_or(""), 3), " 28 ,          3.04878 ,    Vert,         -1.5 ");
  // The row page showed the height typed in feet.
  EXPECT_TRUE(session.sawRow("  1    28.0                10.0  Vert    -1.5              50.0  Hor      2.2"));
}

TEST(BandTableSession, PolarisationAnswers) {
  const struct {
    const char* answer;
    const char* pol;
  } cases[] = {{"V", "Vert"}, {"x", "Vert"}, {"", "Vert"}, {"h", "Hor"}, {"Horizontal", "Hor"}};
  for (const auto& c : cases) {
    SettingsSession session(formatDefaults(fiveBands()), keys(std::string("84\r4") + c.answer + "\rx\rx"));
    runMenu(session);
    EXPECT_EQ(session.settings.band(4).homePol, c.pol) << c.answer;
  }
}

TEST(BandTableSession, TableViewAndRowPageText) {
  SettingsSession session(formatDefaults(fiveBands()), keys("83\rx\rx"));
  runMenu(session);
  for (const char* row : {
           "                         Frequency Band Data",
           "Band Freq(MHz).. Home Ant Ht(ft) Pol  Gain(dBi) .. DX Ant Ht(ft) Pol  Gain(dBi)",
           "  3    14.0                32.8  Hor      0.0              65.6  Hor      2.0",
           " 10     0.0                 0.0           0.0               0.0           0.0",
           "   Enter Band Number (1-10) to change ... <Enter> to Return to Option Menu ? 3",
           "                1- Change Frequency",
           "                7- Change DX   Antenna Gain",
           "      Enter (1-7) to change ... Anything else to accept",
       }) {
    EXPECT_TRUE(session.sawRow(row)) << row;
  }
}

// ---- Graphics mode refused -------------------------------------------------

TEST(VideoModeErrorSession, RefusedModeShowsItsNameAndLeadsBackToTheMenu) {
  SettingsSession* self = nullptr;
  std::vector<ScriptKey> script = keys("x");
  // At the error screen the failing name is already saved.
  script.push_back({"\r", [&] { EXPECT_EQ(fileLine(self->file("QUORIX.DEF").value_or(""), 1), "VGA"); }});
  script = script + keys("62\rx");
  SettingsSession session(formatDefaults(fiveBands()), script, {12});
  self = &session;
  runMenu(session);
  EXPECT_TRUE(session.sawRow("                            Video Screen Selection Error"));
  EXPECT_TRUE(session.sawRow("The Selected Video Mode ( VGA ) is not possible on your Machine."));
  EXPECT_TRUE(session.sawRow("              Hit <Enter> to Return to the Option Menu to"));
  EXPECT_TRUE(session.sawRow("              Select a Valid Graphics Mode Using Option 6"));
  EXPECT_FALSE(session.run.videoModeError);
  EXPECT_EQ(session.run.screenMode, 9);
  EXPECT_EQ(fileLine(session.file("QUORIX.DEF").value_or(""), 1), "EGA");
}

TEST(VideoModeErrorSession, UnknownModeNameInTheFileIsRefusedByName) {
  ProgramSettings start = fiveBands();
  start.graphicsModeName = "SVGA";
  SettingsSession session(formatDefaults(start), keys("x\r64\rx"));
  runMenu(session);
  EXPECT_TRUE(session.sawRow("The Selected Video Mode ( SVGA ) is not possible on your Machine."));
  EXPECT_EQ(session.run.screenMode, 12);
}

// ---- Missing and unusable QUORIX.DEF --------------------------------------

TEST(DefaultsFileSession, MissingFilePromptRepeatsUntilTheFileIsThere) {
  SettingsSession* self = nullptr;
  std::vector<ScriptKey> script = keys("a");
  script.push_back({"b", [&] { self->writeFile("QUORIX.DEF", formatDefaults(fiveBands())); }});
  script = script + keys("x");
  SettingsSession session(std::nullopt, script);
  self = &session;
  runMenu(session);
  const test::ScreenRows prompt = {"", "File QUORIX.DEF not Found on Current Drive",
                                      "Insert Disk with This File in Current Drive", "      Press any Key to Continue"};
  const auto& screens = session.backend().screensAtKeys();
  ASSERT_GE(screens.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_GE(screens[i].size(), prompt.size());
    EXPECT_EQ(test::ScreenRows(screens[i].begin() + 1, screens[i].begin() + 5), prompt) << "key " << i;
  }
  EXPECT_TRUE(session.sawRow("     8- View/Change Band or Antenna Data"));
  EXPECT_EQ(session.file("QUORIX.DEF"), formatDefaults(fiveBands()));
}

TEST(DefaultsFileSession, UnusableFileIsNamedWithWhatIsWrongAndReadAgainAfterAKey) {
  const std::string good = formatDefaults(fiveBands());
  ProgramSettings bad = fiveBands();
  bad.home.lat = 999.0f;
  const std::string latitude999 = formatDefaults(bad);
  bad = fiveBands();
  bad.sunspotNumber = 1e30f;
  const std::string sunspots1e30 = formatDefaults(bad);
  bad = fiveBands();
  bad.methodCode = 7;
  const std::string method7 = formatDefaults(bad);
  bad = fiveBands();
  bad.band(2).homeGain = 1e6f;
  const std::string gain1e6 = formatDefaults(bad);
  const struct {
    const char* label;
    std::string text;
    const char* problem;
  } cases[] = {
      {"empty", "", "  the file is empty"},
      {"too few items", good.substr(0, good.find(" 14 ,")), "  the file ends before the band frequency (line 7)"},
      {"text for a number", "VGA\r\n 40 , north\r\n", "  line 2: the home longitude is not a number"},
      {"blank mode name", "\" \"" + good.substr(good.find("\r\n")), "  line 1: the graphics mode name is blank"},
      {"latitude the menu refuses", latitude999, "  line 2: the home latitude is out of range (-90 to 90)"},
      {"sunspots the engine cannot use", sunspots1e30, "  line 2: the sunspot number is out of range (0 to 400)"},
      {"no such method", method7, "  line 23: the method code is out of range (1, -1, 2 or -2)"},
      {"a gain no antenna has", gain1e6, "  line 5: the home antenna gain of band 2 is out of range (-40 to 40 dBi)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsSession* self = nullptr;
    std::vector<ScriptKey> script = {{"a", {}}, {"b", [&] { self->writeFile("QUORIX.DEF", good); }}, {"x", {}}};
    SettingsSession session(c.text, script);
    self = &session;
    runMenu(session);
    const test::ScreenRows expected = {"", "File QUORIX.DEF cannot be Used", c.problem,
                                          "Correct or Replace This File in Current Drive",
                                          "      Press any Key to Continue"};
    const auto& screens = session.backend().screensAtKeys();
    ASSERT_GE(screens.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      ASSERT_GE(screens[i].size(), expected.size());
      EXPECT_EQ(test::ScreenRows(screens[i].begin() + 1, screens[i].begin() + 6), expected) << "key " << i;
    }
    // Nothing of the bad file was taken: the settings are the good file's.
    EXPECT_EQ(formatDefaults(session.settings), good);
  }
}

// A FIFO would block the open, a device or a giant file would fill memory:
// each is refused before a byte is read, and read again after a key.
TEST(DefaultsFileSession, FileThatIsNoRegularFileOrTooLargeIsRefusedBeforeReading) {
  const std::string good = formatDefaults(fiveBands());
  const struct {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
    const char* row;
  } cases[] = {
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "File QUORIX.DEF cannot be Used: not a regular file"},
      {"device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "File QUORIX.DEF cannot be Used: not a regular file"},
      {"giant",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << "VGA";
         std::filesystem::resize_file(p, std::size_t{3} << 30);  // sparse: no disk space taken
       },
       "File QUORIX.DEF cannot be Used: larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SettingsSession* self = nullptr;
    std::vector<ScriptKey> script = {{"a",
                                      [&] {
                                        self->removeFile("QUORIX.DEF");
                                        self->writeFile("QUORIX.DEF", good);
                                      }},
                                     {"x", {}}};
    SettingsSession session(std::nullopt, script);
    self = &session;
    c.make(session.dir() / "QUORIX.DEF");
    runMenu(session);
    const auto& screens = session.backend().screensAtKeys();
    ASSERT_GE(screens.size(), 1u);
    ASSERT_GE(screens[0].size(), 3u);
    EXPECT_EQ(screens[0][2], c.row);
    EXPECT_EQ(formatDefaults(session.settings), good);
  }
}

TEST(DefaultsFileSession, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  SettingsSession session(formatDefaults(fiveBands()), keys("1-150\rx"));
  runMenu(session);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(session.dir())) {
    if (e.path().filename() != "QUORIX.PRN") names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"QUORIX.DEF"});
  EXPECT_EQ(onDisk(session).sunspotNumber, 104.96f);
}

}  // namespace
}  // namespace quorix
