// QUORIX.DEF text: exact bytes written, items read back, and files that
// cannot be used.
#include "settings/defaults_format.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "settings/band_table.hpp"
#include "settings/setting_values.hpp"
#include "settings/typed_position.hpp"

namespace quorix {
namespace {

std::string crlfLines(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  std::string out;
  for (const char* l : lines) {
    out += l;
    out += end;
  }
  return out;
}

// Seven bands in rows 1..7, rows 8..10 never used; heights typed in feet.
ProgramSettings sevenBandStation() {
  ProgramSettings s;
  s.graphicsModeName = "VGA";
  s.home = {40.0f, typedLongitudeToEast(75.0f)};
  s.sunspotNumber = fluxToSunspot(-150.0f);
  s.redrawMinutes = 5.0f;
  const float freqs[] = {3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 28.0f};
  for (int row = 1; row <= 7; ++row) {
    BandEntry& b = s.band(row);
    b.frequency = freqs[row - 1];
    b.homeHeight = metresFromFeet(10.0f);
    b.homePol = "Hor";
    b.homeGain = 0.0f;
    b.dxHeight = metresFromFeet(50.0f);
    b.dxPol = "Vert";
    b.dxGain = 2.15f;
  }
  s.bandCount = 7;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.methodCode = -2;
  return s;
}

const std::string kSevenBandFile = crlfLines({
    "VGA",
    " 40           -75            104.96        5 ",
    " 3.5 ,         3.04878 ,    Hor,           0 ",
    " 3.5 ,         15.2439 ,    Vert,          2.15 ",
    " 7 ,           3.04878 ,    Hor,           0 ",
    " 7 ,           15.2439 ,    Vert,          2.15 ",
    " 10.1 ,        3.04878 ,    Hor,           0 ",
    " 10.1 ,        15.2439 ,    Vert,          2.15 ",
    " 14 ,          3.04878 ,    Hor,           0 ",
    " 14 ,          15.2439 ,    Vert,          2.15 ",
    " 18.1 ,        3.04878 ,    Hor,           0 ",
    " 18.1 ,        15.2439 ,    Vert,          2.15 ",
    " 21 ,          3.04878 ,    Hor,           0 ",
    " 21 ,          15.2439 ,    Vert,          2.15 ",
    " 28 ,          3.04878 ,    Hor,           0 ",
    " 28 ,          15.2439 ,    Vert,          2.15 ",
    " 0 ,           0 ,          ,              0 ",
    " 0 ,           0 ,          ,              0 ",
    " 0 ,           0 ,          ,              0 ",
    " 0 ,           0 ,          ,              0 ",
    " 0 ,           0 ,          ,              0 ",
    " 0 ,           0 ,          ,              0 ",
    " 100 ,         3            ,             -2 ",
});

TEST(DefaultsWriter, WritesZonesNumberFormsAndAllTenRows) {
  EXPECT_EQ(formatDefaults(sevenBandStation()), kSevenBandFile);
}

TEST(DefaultsWriter, NumberFormsOfTheSignAndTheFraction) {
  ProgramSettings s = sevenBandStation();
  s.home = {-33.9f, typedLongitudeToEast(9.9f)};  // 9.9 W in single precision
  s.sunspotNumber = 0.5f;
  s.redrawMinutes = 1234567.0f;
  const std::string text = formatDefaults(s);
  const std::string line2 = text.substr(text.find("\r\n") + 2, text.find("\r\n", 5) - text.find("\r\n") - 2);
  EXPECT_EQ(line2, "-33.9         -9.900001      .5            1234567 ");
}

TEST(DefaultsWriter, TextWithACommaIsQuotedSoItReadsBackWhole) {
  ProgramSettings s = sevenBandStation();
  s.band(1).homePol = "Hor,loop";
  const DefaultsParseResult back = parseDefaults(formatDefaults(s), ProgramSettings{});
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.settings.band(1).homePol, "Hor,loop");
  EXPECT_EQ(back.settings.band(1).homeGain, 0.0f);
}

TEST(DefaultsWriter, TextsTheReaderWouldChangeAreQuotedAndReadBackTheSame) {
  struct Case {
    const char* mode;
    const char* pol;
    const char* firstLine;  // as written
  } cases[] = {
      {"VGA", " Hor", "VGA"},
      {" VGA", "Hor ", "\" VGA\""},
      {"VGA\t", "", "\"VGA\t\""},
      {"E,GA", "\tVert", "\"E,GA\""},
  };
  for (const Case& c : cases) {
    ProgramSettings s = sevenBandStation();
    s.graphicsModeName = c.mode;
    s.band(2).dxPol = c.pol;
    const std::string file = formatDefaults(s);
    EXPECT_EQ(file.substr(0, file.find("\r\n")), c.firstLine);
    const DefaultsParseResult back = parseDefaults(file, ProgramSettings{});
    ASSERT_TRUE(back.ok) << c.mode << ": " << back.error;
    EXPECT_EQ(back.settings.graphicsModeName, c.mode);
    EXPECT_EQ(back.settings.band(2).dxPol, c.pol);
    EXPECT_EQ(back.settings.band(2).dxGain, 2.15f) << "no item shifted";
    EXPECT_EQ(formatDefaults(back.settings), file);
  }
  // An empty name alone on its line would vanish with the line: written
  // quoted, and refused when read, instead of a file shifted by one item.
  ProgramSettings blank = sevenBandStation();
  blank.graphicsModeName = "";
  const std::string file = formatDefaults(blank);
  EXPECT_EQ(file.rfind("\"\"\r\n", 0), 0u);
  EXPECT_EQ(parseDefaults(file, ProgramSettings{}).error, "line 1: the graphics mode name is blank");
}

TEST(DefaultsReader, SevenBandsLoadAndWriteBackIdentically) {
  const DefaultsParseResult r = parseDefaults(kSevenBandFile, ProgramSettings{});
  ASSERT_TRUE(r.ok) << r.error;
  const ProgramSettings& s = r.settings;
  EXPECT_EQ(s.graphicsModeName, "VGA");
  EXPECT_EQ(s.bandCount, 7);
  EXPECT_EQ(s.home.lon, -75.0f);  // 75 west is held east-positive
  EXPECT_EQ(s.band(4).frequency, 14.0f);
  EXPECT_EQ(s.band(4).homeHeight, 3.04878f);  // seven digits are what the file keeps
  EXPECT_EQ(s.band(4).dxPol, "Vert");
  EXPECT_EQ(s.band(4).dxGain, 2.15f);
  EXPECT_EQ(s.band(7).wavelength, 300.0f / 28.0f);
  EXPECT_EQ(s.methodCode, -2);  // MiniMUF, MUF from the path ends
  EXPECT_EQ(methodDescription(s.methodCode), "MiniMUF 3.5 using Path Endpoint Bounces");
  EXPECT_EQ(formatDefaults(s), kSevenBandFile);
}

// Found by the fuzzer: a row of 1.0000005 MHz was kept, written as "1" and
// dropped at the next reading, so the rows shifted between two starts.
TEST(DefaultsReader, RowsAreKeptByTheFrequencyAsTheFileWillHoldIt) {
  std::string file = kSevenBandFile;
  file.replace(file.find(" 3.5 ,"), 6, " 1.0000005 ,");
  file.replace(file.find(" 3.5 ,"), 6, " 1.0000005 ,");
  const DefaultsParseResult first = parseDefaults(file, ProgramSettings{});
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.settings.bandCount, 6);
  EXPECT_EQ(first.settings.band(1).frequency, 7.0f);
  const DefaultsParseResult again = parseDefaults(formatDefaults(first.settings), ProgramSettings{});
  EXPECT_EQ(again.settings.bandCount, 6);
  EXPECT_EQ(formatDefaults(again.settings), formatDefaults(first.settings));
}

// Found by the fuzzer: a text holding a quote (so never written quoted) and
// a blank where the cut to 255 falls kept that blank, which the next reading
// dropped.  Both texts lose it at the first reading; the file is then stable.
TEST(DefaultsReader, ATextCutAfterABlankReadsBackTheSame) {
  const std::string pol = "H\"" + std::string(252, 'a');  // 254 characters
  const std::string mode = "V\"" + std::string(252, 'g');
  std::string file = kSevenBandFile;
  file.replace(file.find("Hor,"), 3, pol + " " + std::string(20, 'b'));
  file.replace(0, 3, mode + " \t" + std::string(30, 'x'));
  const DefaultsParseResult first = parseDefaults(file, ProgramSettings{});
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.settings.graphicsModeName, mode);
  EXPECT_EQ(first.settings.band(1).homePol, pol);
  EXPECT_EQ(first.settings.band(1).homeGain, 0.0f) << "no item shifted";
  const std::string written = formatDefaults(first.settings);
  const DefaultsParseResult again = parseDefaults(written, ProgramSettings{});
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.settings.graphicsModeName, mode);
  EXPECT_EQ(again.settings.band(1).homePol, pol);
  EXPECT_EQ(formatDefaults(again.settings), written);
}

TEST(DefaultsReader, RowsOfFrequencyOneOrLessAreDroppedAndLaterRowsKeepTheirPlace) {
  // A hand-made file: LF line ends, plain commas, blanks, an exponent, a
  // quoted text, a text ended by blanks and a comma, and a lower-case mode name (kept as it is).
  const std::string file =
      "vga\n"
      "51.5,0.1,1.2E2,5\n"
      "3.5,10,Hor,0\n3.5,10,Hor,0\n"
      "1,10,Hor,0\n1,10,Hor,0\n"
      "7 10 \"Hor\" 1\n7 10 Vert , 2\n"
      "0.5,10,Hor,0\n0.5,10,Hor,0\n"
      "14,3,Vert,0\n14,4,Vert,0\n"
      "0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n0,0,,0\n"
      "400,5,1\n";
  ProgramSettings before;
  before.band(4).frequency = 99.0f;  // beyond the kept rows: stays as it was
  before.band(4).homePol = "old";
  const DefaultsParseResult r = parseDefaults(file, before);
  ASSERT_TRUE(r.ok) << r.error;
  const ProgramSettings& s = r.settings;
  EXPECT_EQ(s.graphicsModeName, "vga");
  EXPECT_EQ(s.sunspotNumber, 120.0f);
  EXPECT_EQ(s.bandCount, 3);
  EXPECT_EQ(s.band(1).frequency, 3.5f);
  EXPECT_EQ(s.band(2).frequency, 7.0f);
  EXPECT_EQ(s.band(2).homeGain, 1.0f);
  EXPECT_EQ(s.band(2).dxPol, "Vert");
  EXPECT_EQ(s.band(3).frequency, 14.0f);
  EXPECT_EQ(s.band(3).dxHeight, 4.0f);
  EXPECT_EQ(s.band(4).frequency, 99.0f);
  EXPECT_EQ(s.band(4).homePol, "old");
  EXPECT_EQ(s.transmitterPower, 400.0f);
  EXPECT_EQ(s.methodCode, 1);
}

TEST(DefaultsReader, FilesThatCannotBeUsedNameWhatIsWrong) {
  struct Case {
    const char* label;
    std::string text;
    const char* error;
  };
  std::string truncated = kSevenBandFile.substr(0, kSevenBandFile.find(" 10.1 ,"));
  std::string wordForHeight = kSevenBandFile;
  wordForHeight.replace(wordForHeight.find("15.2439"), 7, "high");
  std::string hugeMethod = kSevenBandFile;
  hugeMethod.replace(hugeMethod.rfind("-2"), 2, "40000");
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"mode name only", "VGA\r\n", "the file ends before the home latitude (line 2)"},
      {"stops after band 2", truncated, "the file ends before the band frequency (line 7)"},
      {"word for a number", wordForHeight, "line 4: the DX antenna height is not a number"},
      {"method code too big", hugeMethod, "line 23: the method code is out of range"},
      {"empty mode name", "\"\"" + kSevenBandFile.substr(3), "line 1: the graphics mode name is blank"},
      {"blank mode name", "\" \"" + kSevenBandFile.substr(3), "line 1: the graphics mode name is blank"},
      {"leading comma", "," + kSevenBandFile, "line 1: the graphics mode name is blank"},
  };
  for (const Case& c : cases) {
    ProgramSettings before = sevenBandStation();
    const DefaultsParseResult r = parseDefaults(c.text, before);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error, c.error) << c.label;
  }
}

// Values the options menu would not have taken: the first one outside,
// named by its line and item, and nothing for a file the menu could write.
TEST(DefaultsReader, ValuesOutsideTheMenusLimitsAreNamed) {
  struct Case {
    const char* label;
    void (*change)(ProgramSettings&);
    const char* problem;
  };
  const Case cases[] = {
      {"as written", [](ProgramSettings&) {}, ""},
      {"limits themselves", [](ProgramSettings& s) { s.home = {-90.0f, 180.0f}; s.sunspotNumber = 400.0f;
                                                     s.minElevation = 89.9f; }, ""},
      {"no sunspots", [](ProgramSettings& s) { s.sunspotNumber = 0.0f; }, ""},
      {"latitude 999", [](ProgramSettings& s) { s.home.lat = 999.0f; },
       "line 2: the home latitude is out of range (-90 to 90)"},
      {"latitude 95", [](ProgramSettings& s) { s.home.lat = -95.0f; },
       "line 2: the home latitude is out of range (-90 to 90)"},
      {"longitude", [](ProgramSettings& s) { s.home.lon = 200.0f; },
       "line 2: the home longitude is out of range (-180 to 180)"},
      {"sunspots 1e30", [](ProgramSettings& s) { s.sunspotNumber = 1e30f; },
       "line 2: the sunspot number is out of range (0 to 400)"},
      {"sunspots from flux 60", [](ProgramSettings& s) { s.sunspotNumber = fluxToSunspot(-60.0f); },
       "line 2: the sunspot number is out of range (0 to 400)"},
      {"no power", [](ProgramSettings& s) { s.transmitterPower = 0.0f; },
       "line 23: the transmitter power is out of range (more than 0 W)"},
      {"elevation", [](ProgramSettings& s) { s.minElevation = 90.0f; },
       "line 23: the minimum elevation angle is out of range (0 to 89.9)"},
      {"two at once: the first", [](ProgramSettings& s) { s.minElevation = -1.0f; s.home.lat = 91.0f; },
       "line 2: the home latitude is out of range (-90 to 90)"},
  };
  for (const Case& c : cases) {
    ProgramSettings s = sevenBandStation();
    c.change(s);
    // Through the file, as the program reads it.
    const DefaultsParseResult r = parseDefaults(formatDefaults(s), ProgramSettings{});
    ASSERT_TRUE(r.ok) << c.label << ": " << r.error;
    EXPECT_EQ(menuLimitProblem(r.settings), c.problem) << c.label;
  }
}

}  // namespace
}  // namespace quorix
