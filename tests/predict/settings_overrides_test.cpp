// Settings, locators and UTC on the command line against the defaults file
// and the local time they stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine_folder.hpp"
#include "predict/json_mode.hpp"
#include "predict/settings_overrides.hpp"
#include "predict/shipped_defaults.hpp"
#include "settings/defaults_format.hpp"
#include "reports/path_header.hpp"

namespace quorix {
namespace {

using SettingsOnTheCommandLine = test::EngineFolder;

const std::vector<std::string> kMoment = {"--date", "03-21", "--time", "07:00"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The worked example's settings file, option by option.
const std::vector<std::string> kWorkedExampleOptions = {
    "--home-lat", "40", "--home-lon", "75", "--ssn", "100", "--power", "100", "--min-elevation", "3",
    "--method", "2", "--band", "3.5", "--band", "7", "--band", "10.1", "--band", "14", "--band", "18.1",
    "--band", "21", "--band", "24.9", "--band", "28"};

TEST_F(SettingsOnTheCommandLine, OptionsGiveWhatTheEquivalentDefaultsFileGives) {
  for (const char* output : {"--summary", "--report"}) {
    const std::vector<std::string> dx = {"--lat", "51", "--lon", "0", output};
    ASSERT_EQ(run(std::vector<std::string>{"--def", "worked.def"} + dx + kMoment), 0) << err.str();
    const std::string fromFile = out.str();
    // No defaults file at all: the home is given, so none is needed.
    ASSERT_EQ(run(kWorkedExampleOptions + dx + kMoment), 0) << err.str();
    EXPECT_EQ(out.str(), fromFile) << output;
    // Over a file that says otherwise (another home, MaxiMUF, 0 W, no bands).
    ASSERT_EQ(run(std::vector<std::string>{"--def", "nopower.def", "--method", "1"} + kWorkedExampleOptions + dx +
                  kMoment),
              0)
        << err.str();
    EXPECT_EQ(out.str(), fromFile) << output;
  }
  // Bands come in any order; the table keeps them rising.
  ASSERT_EQ(run(kWorkedExampleOptions + std::vector<std::string>{"--lat", "51", "--lon", "0"} + kMoment), 0);
  const std::string rising = out.str();
  std::vector<std::string> shuffled = kWorkedExampleOptions;
  std::swap(shuffled[13], shuffled[27]);  // 3.5 and 28
  ASSERT_EQ(run(shuffled + std::vector<std::string>{"--lat", "51", "--lon", "0"} + kMoment), 0);
  EXPECT_EQ(out.str(), rising);
}

TEST_F(SettingsOnTheCommandLine, UtcIsTheLocalTimeAtTheHomeLongitude) {
  const std::vector<std::string> dx = {"--def", "worked.def", "--lat", "51", "--lon", "0", "--date", "03-21"};
  for (const char* output : {"--summary", "--report"}) {
    ASSERT_EQ(run(dx + std::vector<std::string>{"--time", "07:00", output}), 0) << err.str();
    const std::string local = out.str();
    // Home at 75 W: 12:00 UTC is 07:00 there.
    ASSERT_EQ(run(dx + std::vector<std::string>{"--utc", "12:00", output}), 0) << err.str();
    EXPECT_EQ(out.str(), local) << output;
  }
  // At 105.3 W the offset is no whole number of minutes; GMT is still the time given.
  const test::HomeZone meanTimeAt105W("<-0701>7:01:12");
  ASSERT_EQ(run(dx + std::vector<std::string>{"--home-lat", "40", "--home-lon", "105.3", "--utc", "15:30",
                                               "--diagnostic"}),
            0)
      << err.str();
  EXPECT_NE(out.str().find("GMT= 15.5 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(" 08:28 Local"), std::string::npos) << out.str();  // 15:30 - 7 h 01.2 min
}

// The same UTC given on the command line and in a JSON request is the same
// prediction: the GMT is the hour given, and every value agrees.
TEST_F(SettingsOnTheCommandLine, UtcGivesTheJsonRequestsPrediction) {
  ASSERT_EQ(run({"--home-lat", "34", "--home-lon", "119", "--lat", "51", "--lon", "0", "--date", "03-21", "--utc",
                 "00:00", "--format", "json"}),
            0)
      << err.str();
  const std::string commandLine = out.str();
  std::istringstream request(
      R"({"method":1,"home":{"lat":34,"lon":-119},"dx":{"lat":51,"lon":0},"long_path":false,"month":3,"day":21,)"
      R"("utc_time":0,"ssn":100,"min_elevation":3,"power":100,"bands":[{"freq":14,"home_height":10,"home_pol":"Hor",)"
      R"("home_gain":0,"dx_height":10,"dx_pol":"Hor","dx_gain":0}]})"
      "\n");
  std::ostringstream json, jsonErr;
  ASSERT_EQ(runJsonMode(request, json, jsonErr), 0) << jsonErr.str();
  const auto field = [](const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key << " in " << text;
    const std::size_t from = at + key.size() + 3;
    return text.substr(from, text.find_first_of(",}", from) - from);
  };
  EXPECT_EQ(field(commandLine, "gmt"), "0");
  EXPECT_EQ(field(json.str(), "GMT"), "0");
  EXPECT_EQ(field(commandLine, "fmuf"), field(json.str(), "Fmuf"));
  EXPECT_EQ(field(commandLine, "fluf"), field(json.str(), "Fluf"));
}

TEST_F(SettingsOnTheCommandLine, LocatorsAreTheCentreOfTheirSquare) {
  // JO01 is 51.5 N 1 E, FN20 is 40.5 N 75 W: positions the typed forms hold exactly.
  ASSERT_EQ(run(std::vector<std::string>{"--def", "worked.def", "--home-lat", "40.5", "--home-lon", "75", "--lat",
                                         "51.5", "--lon", "-1", "--report"} +
                kMoment),
            0)
      << err.str();
  std::string byDegrees = out.str();
  ASSERT_EQ(run(std::vector<std::string>{"--def", "worked.def", "--home-grid", "fn20", "--grid", "jo01", "--report"} +
                kMoment),
            0)
      << err.str();
  replaceAll(byDegrees, buildTitle("", "Lat=  51.5 .. Long= -1"), buildTitle("", "Grid JO01"));
  EXPECT_EQ(out.str(), byDegrees);
}

TEST_F(SettingsOnTheCommandLine, WrongOrMissingValuesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* errorPart;
  };
  const std::vector<std::string> dx = {"--lat", "51", "--lon", "0"};
  const std::vector<std::string> home = {"--home-lat", "40", "--home-lon", "75"};
  const Case cases[] = {
      {dx + std::vector<std::string>{"--home-lat", "91", "--home-lon", "0"}, 2, "between -90 and 90"},
      {dx + std::vector<std::string>{"--home-lat", "40"}, 2, "both --home-lat and --home-lon"},
      {dx + home + std::vector<std::string>{"--home-grid", "FN20"}, 2, "home one way only"},
      {dx + std::vector<std::string>{"--home-grid", "FN2"}, 2, "--home-grid needs a grid locator"},
      {std::vector<std::string>{"--grid", "SA"}, 2, "--grid needs a grid locator"},
      {std::vector<std::string>{"--grid", "FN31py"}, 2, "--grid needs a grid locator"},
      {dx + std::vector<std::string>{"--grid", "FN31"}, 2, "DX one way only"},
      {dx + std::vector<std::string>{"--ssn", "many"}, 2, "--ssn needs a number"},
      {dx + std::vector<std::string>{"--ssn", "-1e20"}, 2, "solar flux is too large"},
      {dx + std::vector<std::string>{"--ssn", "1e30"}, 2, "must be from 0 to 400"},
      {dx + std::vector<std::string>{"--ssn", "-60"}, 2, "must be from 0 to 400"},  // flux 60: -7.14
      {dx + std::vector<std::string>{"--power", "0"}, 2, "more than 0 W"},
      {dx + std::vector<std::string>{"--min-elevation", "90"}, 2, "0 to 89.9"},
      {dx + std::vector<std::string>{"--method", "3"}, 2, "1, -1, 2 or -2"},
      {dx + std::vector<std::string>{"--band", "0.5"}, 2, "above 1 MHz"},
      {dx + std::vector<std::string>{"--band", "100.5"}, 2, "above 1 MHz and at most 100 MHz, not \"100.5\""},
      {dx + std::vector<std::string>{"--band", "1000"}, 2, "at most 100 MHz, not \"1000\""},
      {dx + std::vector<std::string>{"--band", "14", "--antenna", "1e30,Hor,1e30"}, 2,
       "at most 1000, Hor or Ver, dBi from -40 to 40"},
      {dx + std::vector<std::string>{"--band", "14", "--antenna", "1000.5,Hor,0"}, 2, "HEIGHT,POL,GAIN"},
      {dx + std::vector<std::string>{"--band", "14", "--antenna", "10,Ver,40.5"}, 2, "HEIGHT,POL,GAIN"},
      {dx + std::vector<std::string>{"--band", "14", "--antenna", "10,Ver,-41"}, 2, "HEIGHT,POL,GAIN"},
      {dx + std::vector<std::string>{"--antenna", "10,Hor,0"}, 2, "give --band too"},
      {dx + std::vector<std::string>{"--band", "14", "--antenna", "10,Sideways,0"}, 2, "HEIGHT,POL,GAIN"},
      {dx + std::vector<std::string>{"--utc", "24:00"}, 2, "--utc must be HH or HH:MM"},
      {dx + std::vector<std::string>{"--utc", "12:00", "--time", "07:00"}, 2, "--time or --utc"},
      {dx + std::vector<std::string>{"--ssn"}, 2, "--ssn needs a value"},
      // One place is no path, however the two ends were given.
      {std::vector<std::string>{"--lat", "40", "--lon", "75"} + home, 2, "is at the home position"},
      {std::vector<std::string>{"--grid", "FN20", "--home-grid", "fn20"}, 2,
       "the DX (Grid FN20) is at the home position"},
      // Without a home the defaults file is needed; with --def it must be there.
      {dx + std::vector<std::string>{"--def", "none.def"}, 1, "cannot open none.def"},
      {dx + home + std::vector<std::string>{"--def", "none.def"}, 1, "cannot open none.def"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.errorPart;
    EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << err.str();
  }
  std::vector<std::string> eleven = dx + home;
  for (int i = 0; i < 11; ++i) eleven = eleven + std::vector<std::string>{"--band", std::to_string(3 + i)};
  EXPECT_EQ(run(eleven), 2);
  EXPECT_NE(err.str().find("at most 10"), std::string::npos) << err.str();
  EXPECT_EQ(run(dx), 1);  // no QUORIX.DEF here and no home
  EXPECT_NE(err.str().find("cannot open QUORIX.DEF"), std::string::npos) << err.str();
  // The ends of the band and antenna ranges are taken.
  for (const std::vector<std::string>& ends : {std::vector<std::string>{"--band", "100", "--antenna", "1000,Hor,40"},
                                               std::vector<std::string>{"--band", "1.01", "--antenna", "0.1,Ver,-40"}}) {
    EXPECT_EQ(run(dx + home + ends), 0) << ends[1] << " " << ends[3] << ": " << err.str();
  }
}

// A defaults file with a sunspot number the program would refuse is refused
// here too, unless --ssn replaces it.
TEST_F(SettingsOnTheCommandLine, DefaultsFileSunspotNumberOutsideTheRangeIsRefused) {
  const std::vector<std::string> dx = {"--def", "spots.def", "--lat", "51", "--lon", "0"};
  for (float ssn : {999.0f, 1e30f, -5.0f}) {
    ProgramSettings s = test::workedExampleSettings();
    s.sunspotNumber = ssn;
    std::ofstream("spots.def", std::ios::binary) << formatDefaults(s);
    EXPECT_EQ(run(dx + kMoment), 1) << ssn;
    EXPECT_NE(err.str().find("spots.def line 2: the sunspot number is out of range (0 to 400"), std::string::npos)
        << ssn << ": " << err.str();
    EXPECT_EQ(out.str(), "") << ssn;
    EXPECT_EQ(run(dx + kMoment + std::vector<std::string>{"--ssn", "100"}), 0) << ssn << ": " << err.str();
  }
}

// Every value of the defaults file is kept to the options menu's limits (the
// one check the program makes too), named by file and line, unless an
// option replaces it.
TEST_F(SettingsOnTheCommandLine, DefaultsFileValuesOutsideTheMenuLimitsAreNamed) {
  struct Case {
    const char* label;
    void (*change)(ProgramSettings&);
    const char* problem;
    std::vector<std::string> replacement;  // options that stand in for the value
  };
  const Case cases[] = {
      {"latitude 999",
       [](ProgramSettings& s) { s.home.lat = 999.0f; },
       "line 2: the home latitude is out of range (-90 to 90)",
       {"--home-lat", "40", "--home-lon", "105"}},
      {"longitude 999",
       [](ProgramSettings& s) { s.home.lon = 999.0f; },
       "line 2: the home longitude is out of range (-180 to 180)",
       {"--home-grid", "DM79"}},
      {"power -5",
       [](ProgramSettings& s) { s.transmitterPower = -5.0f; },
       "line 23: the transmitter power is out of range (more than 0 W)",
       {"--power", "100"}},
      {"elevation 95",
       [](ProgramSettings& s) { s.minElevation = 95.0f; },
       "line 23: the minimum elevation angle is out of range (0 to 89.9)",
       {"--min-elevation", "3"}},
      {"elevation -1",
       [](ProgramSettings& s) { s.minElevation = -1.0f; },
       "line 23: the minimum elevation angle is out of range (0 to 89.9)",
       {"--min-elevation", "0"}},
      {"method 7",
       [](ProgramSettings& s) { s.methodCode = 7; },
       "line 23: the method code is out of range (1, -1, 2 or -2)",
       {"--method", "2"}},
      {"method 0",
       [](ProgramSettings& s) { s.methodCode = 0; },
       "line 23: the method code is out of range (1, -1, 2 or -2)",
       {"--method", "-1"}},
      {"height -10",
       [](ProgramSettings& s) { s.band(2).homeHeight = -10.0f; },
       "line 5: the home antenna height of band 2 is out of range (0 to 1000 m)",
       {"--band", "14"}},
      {"height 1e6",
       [](ProgramSettings& s) { s.band(1).dxHeight = 1e6f; },
       "line 4: the DX antenna height of band 1 is out of range (0 to 1000 m)",
       {"--band", "14"}},
      {"gain 1e6",
       [](ProgramSettings& s) { s.band(3).homeGain = 1e6f; },
       "line 7: the home antenna gain of band 3 is out of range (-40 to 40 dBi)",
       {"--band", "7"}},
      {"frequency 1e6",
       [](ProgramSettings& s) { s.band(1).frequency = 1e6f; },
       "line 3: the frequency of band 1 is out of range (above 1 and at most 100 MHz)",
       {"--band", "7"}},
      {"polarisation",
       [](ProgramSettings& s) { s.band(1).dxPol = "Xyz"; },
       "line 4: the DX polarisation of band 1 is out of range (Hor or Ver)",
       {"--band", "7"}},
  };
  const std::vector<std::string> dx = {"--def", "limits.def", "--lat", "51", "--lon", "0"};
  for (const Case& c : cases) {
    ProgramSettings s = test::workedExampleSettings();
    c.change(s);
    std::ofstream("limits.def", std::ios::binary) << formatDefaults(s);
    EXPECT_EQ(run(dx + kMoment), 1) << c.label;
    EXPECT_NE(err.str().find(std::string("limits.def ") + c.problem), std::string::npos)
        << c.label << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.label;
    EXPECT_EQ(run(dx + kMoment + c.replacement), 0) << c.label << ": " << err.str();
  }
  // A method that is no whole number is no method (it is not rounded to 2).
  std::string text = formatDefaults(test::workedExampleSettings());
  const std::size_t last = text.find_last_not_of("\r\n0123456789-. ");
  text = text.substr(0, text.find_first_of("0123456789-", last + 1)) + "1.5\r\n";
  std::ofstream("limits.def", std::ios::binary) << text;
  EXPECT_EQ(run(dx + kMoment), 1);
  EXPECT_NE(err.str().find("limits.def: line 23: the method code is out of range"), std::string::npos) << err.str();
}

// The settings that stand in for a missing defaults file are the shipped
// file's, built in byte for byte, and written out again they are that file.
TEST(SettingsOverrides, BuiltInSettingsAreTheShippedDefaultsFile) {
  std::ifstream in(std::string(QUORIX_SOURCE_DIR) + "/data/QUORIX.DEF", std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(shippedDefaultsText(), shipped);
  const ProgramSettings builtIn = builtInSettings();
  EXPECT_EQ(formatDefaults(builtIn), shipped);
  EXPECT_EQ(builtIn.bandCount, 10);
  EXPECT_EQ(builtIn.band(10).frequency, 28.0f);
  EXPECT_FLOAT_EQ(builtIn.band(10).wavelength, 300.0f / 28.0f);
}

TEST(SettingsOverrides, NegativeSunspotNumbersAreSolarFluxAndAntennasApplyToEveryBand) {
  SettingsOverrides o;
  o.ssn = -150.0f;
  o.bands = {21.0f, 7.0f};
  BandEntry antenna;
  antenna.homeHeight = antenna.dxHeight = 15.0f;
  antenna.homePol = antenna.dxPol = "Ver";
  antenna.homeGain = antenna.dxGain = 2.0f;
  o.antenna = antenna;
  ProgramSettings s = builtInSettings();
  applySettingsOverrides(o, s);
  EXPECT_FLOAT_EQ(s.sunspotNumber, 104.96f);
  ASSERT_EQ(s.bandCount, 2);
  EXPECT_EQ(s.band(1).frequency, 7.0f);
  EXPECT_EQ(s.band(2).frequency, 21.0f);
  for (int row : {1, 2}) {
    EXPECT_EQ(s.band(row).homeHeight, 15.0f);
    EXPECT_TRUE(s.band(row).homeVertical);
    EXPECT_TRUE(s.band(row).dxVertical);
    EXPECT_EQ(s.band(row).dxGain, 2.0f);
    EXPECT_FLOAT_EQ(s.band(row).wavelength, 300.0f / s.band(row).frequency);
  }
  EXPECT_EQ(s.band(3).frequency, 0.0f);  // the old rows are gone
}

}  // namespace
}  // namespace quorix
