// The batch tool's one option table: a name is read by one rule in every
// mode that takes it, and what a mode adds to the reading is its own check.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "predict/area_job.hpp"
#include "predict/area_options.hpp"
#include "predict/report_mode.hpp"
#include "predict/tool_options.hpp"

namespace quorix {
namespace {

TEST(ToolOptions, ANameIsReadByOneRuleInEveryMode) {
  struct Case {
    std::vector<std::string> args;
    bool taken;
  };
  const Case cases[] = {
      {{"--utc", "06"}, true},         {{"--utc=06:30"}, true},
      {{"--utc", "6"}, true},          {{"--utc", "day"}, true},
      {{"--utc", "24"}, false},        {{"--utc", "06:3"}, false},
      {{"--band", "50"}, true},        {{"--band=14"}, true},
      {{"--band", "0.5"}, false},      {{"--band", "x"}, false},
      {{"--date", "6-21"}, true},      {{"--date", "02-30"}, false},
      {{"--home-lat", "39.7N"}, true}, {{"--home-lon", "105W"}, true},
      {{"--ssn=-150"}, true},          {{"--min-elevation", "90"}, false},
      {{"--def", ""}, false},
  };
  for (const Case& c : cases) {
    const ToolOptionsRead path = readToolOptions(c.args, kPathMode);
    const ToolOptionsRead area = readToolOptions(c.args, kAreaMode);
    EXPECT_EQ(path.options.has_value(), c.taken) << c.args[0] << " " << path.error;
    EXPECT_EQ(area.options.has_value(), c.taken) << c.args[0] << " " << area.error;
    EXPECT_EQ(path.error, area.error) << c.args[0];
    if (path.options && area.options) {
      EXPECT_EQ(path.options->overrides.utcHours, area.options->overrides.utcHours);
      EXPECT_EQ(path.options->overrides.bands, area.options->overrides.bands);
      EXPECT_EQ(path.options->date, area.options->date);
    }
  }
}

TEST(ToolOptions, RepeatedHoursAndBandsCountOnce) {
  const ToolOptionsRead r = readToolOptions(
      std::vector<std::string>{"--utc", "day", "--utc", "3", "--utc", "03:00", "--band", "14", "--band", "14.0"},
      kAreaMode);
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->overrides.utcHours.size(), 24u);
  EXPECT_EQ(r.options->overrides.bands, std::vector<float>{14.0f});
  // One path is one time.
  const CommandLineParse two = parseCommandLineOptions(
      std::vector<std::string>{"--lat", "1", "--lon", "2", "--utc", "3", "--utc", "4"});
  EXPECT_NE(two.error.find("give --utc once"), std::string::npos) << two.error;
}

TEST(ToolOptions, LongitudeAndLatitudeTakeTheirHemisphereLetters) {
  struct Case {
    const char* lat;
    const char* lon;
    float latValue;
    float lonWest;
  };
  const Case cases[] = {
      {"39.7N", "105W", 39.7f, 105.0f},
      {"39.7n", "105w", 39.7f, 105.0f},
      {"33.9S", "151.2E", -33.9f, -151.2f},
      {"-33.9", "-151.2", -33.9f, -151.2f},  // bare: north and west positive, as typed in the program
      {"0N", "0E", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const CommandLineParse p = parseCommandLineOptions(std::vector<std::string>{"--lat", c.lat, "--lon", c.lon});
    ASSERT_TRUE(p.options) << c.lat << " " << c.lon << ": " << p.error;
    EXPECT_EQ(*p.options->lat, c.latValue) << c.lat;
    EXPECT_EQ(*p.options->lonWest, c.lonWest) << c.lon;
    const CommandLineParse home = parseCommandLineOptions(
        std::vector<std::string>{"--lat", "1", "--lon", "1", "--home-lat", c.lat, "--home-lon", c.lon});
    ASSERT_TRUE(home.options) << home.error;
    EXPECT_EQ(*home.options->overrides.homeLat, c.latValue) << c.lat;
    EXPECT_EQ(*home.options->overrides.homeLonWest, c.lonWest) << c.lon;
  }
  for (const auto& [option, value] : {std::pair{"--lat", "39.7W"},
                                      {"--lon", "105N"},
                                      {"--lat", "-39.7S"},
                                      {"--lon", "W"},
                                      {"--lat", "91N"},
                                      {"--home-lon", "+5E"}}) {
    const std::vector<std::string> args = {"--lat", "1", "--lon", "1", option, value};
    const CommandLineParse p = parseCommandLineOptions(args);
    EXPECT_FALSE(p.options) << option << " " << value;
    EXPECT_NE(p.error.find(option), std::string::npos) << p.error;
  }
}

TEST(ToolOptions, LocatorsSayWhichCharacterIsOutOfRange) {
  const CommandLineParse p = parseCommandLineOptions(std::vector<std::string>{"--grid", "DM79zz"});
  EXPECT_NE(p.error.find("--grid needs a grid locator"), std::string::npos) << p.error;
  EXPECT_NE(p.error.find("character 5 (z) is out of range (A to X)"), std::string::npos) << p.error;
  const CommandLineParse home = parseCommandLineOptions(
      std::vector<std::string>{"--grid", "FN31", "--home-grid", "SS00"});
  EXPECT_NE(home.error.find("character 1 (S) is out of range (A to R)"), std::string::npos) << home.error;
}

TEST(ToolOptions, AreaFileNamesAreRefusedEmptyAsADashOrTwice) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"--png", ""}, "--png needs a value"},
      {{"--svg="}, "--svg needs a value"},
      {{"--csv", ""}, "--csv needs a value"},
      {{"--png", "-"}, "--png needs a file name"},
      {{"--svg", "-"}, "--svg needs a file name"},
      {{"--png", "m.png", "--csv", "m.png"}, "--csv and --png name the same file, m.png"},
      // A picture's name ends as its format: no PNG bytes under another name.
      {{"--png", "map.jpg"}, "--png needs a file name ending in .png, not \"map.jpg\""},
      {{"--png", ".png"}, "--png needs a file name ending in .png"},
      {{"--svg", "map.png"}, "--svg needs a file name ending in .svg, not \"map.png\""},
      {{"--csv", "x.svg", "--svg", "x.svg"}, "--csv and --svg name the same file, x.svg"},
  };
  for (const Case& c : cases) {
    const AreaParse p = parseAreaOptions(c.args);
    EXPECT_FALSE(p.options) << c.errorPart;
    EXPECT_NE(p.error.find(c.errorPart), std::string::npos) << p.error;
  }
  EXPECT_TRUE(parseAreaOptions(std::vector<std::string>{"--csv", "-", "--png", "m.png"}).options);
  EXPECT_TRUE(parseAreaOptions(std::vector<std::string>{"--png", "MAP-{utc}.PNG", "--svg", "m.Svg"}).options);
  const CommandLineParse out = parseCommandLineOptions(
      std::vector<std::string>{"--lat", "1", "--lon", "1", "--output", "-"});
  EXPECT_NE(out.error.find("--output needs a file name"), std::string::npos) << out.error;
}

TEST(ToolOptions, HelpListsEveryRowOfItsMode) {
  const std::string help = commandLineHelpText();
  const std::string area = areaHelpText();
  for (const ToolOptionGroup g : {ToolOptionGroup::dx, ToolOptionGroup::run, ToolOptionGroup::settings,
                                  ToolOptionGroup::outputs, ToolOptionGroup::area}) {
    for (const ToolOptionRow& row : toolOptionRows(g)) {
      if (row.help.empty()) continue;
      const std::string line = "  " + std::string(row.name) + (row.valueName.empty() ? "" : " ");
      EXPECT_NE(help.find(line), std::string::npos) << row.name;  // the man page's too: the area rows included
      if ((row.modes & kAreaMode) != 0) {
        EXPECT_NE(area.find(line), std::string::npos) << row.name;
      }
    }
  }
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

ProgramSettings twoBandTable() {
  ProgramSettings s;
  s.home = Location{40.0f, -105.0f};
  for (const auto& [f, pol, height] : {std::tuple{7.0f, "Hor", 20.0f}, {14.0f, "Ver", 8.0f}}) {
    BandEntry& b = s.band(++s.bandCount);
    b.frequency = f;
    b.homePol = b.dxPol = pol;
    b.homeHeight = b.dxHeight = height;
    b.wavelength = 300.0f / f;
    b.homeVertical = b.dxVertical = std::string(pol) == "Ver";
  }
  return s;
}

TEST(AreaJob, BandsHoursAndDateFromTheOptions) {
  const ProgramSettings table = twoBandTable();
  struct Case {
    std::vector<std::string> args;
    std::vector<float> frequencies;
    std::vector<bool> vertical;
    std::vector<float> heights;
  };
  const Case cases[] = {
      {{"--utc", "3"}, {7.0f, 14.0f}, {false, true}, {20.0f, 8.0f}},  // the table as it is
      {{"--utc", "3", "--band", "13"}, {13.0f}, {true}, {8.0f}},      // the nearest row's antennas
      {{"--utc", "3", "--band", "7", "--antenna", "15,Ver,2"}, {7.0f}, {true}, {15.0f}},
      {{"--utc", "3", "--band", "14", "--antenna", "15,hor,2"}, {14.0f}, {false}, {15.0f}},
  };
  for (const Case& c : cases) {
    const AreaParse parsed = parseAreaOptions(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    const AreaPlanOutcome p = planAreaRun(*parsed.options, table);
    ASSERT_TRUE(p.plan) << p.error;
    ASSERT_EQ(p.plan->job.bands.size(), c.frequencies.size());
    for (std::size_t b = 0; b < c.frequencies.size(); ++b) {
      const BandEntry& band = p.plan->job.bands[b];
      EXPECT_EQ(band.frequency, c.frequencies[b]);
      EXPECT_EQ(band.homeVertical, c.vertical[b]) << c.args.back();
      EXPECT_EQ(band.dxVertical, c.vertical[b]) << c.args.back();
      EXPECT_EQ(band.homeHeight, c.heights[b]);
    }
    EXPECT_EQ(p.plan->hours, std::vector<float>{3.0f});
  }
  const AreaParse dated = parseAreaOptions(
      std::vector<std::string>{"--date", "6-21", "--utc", "day", "--utc", "12:30"});
  ASSERT_TRUE(dated.options) << dated.error;
  const AreaPlanOutcome d = planAreaRun(*dated.options, table);
  ASSERT_TRUE(d.plan) << d.error;
  EXPECT_EQ(d.plan->job.month, 6);
  EXPECT_EQ(d.plan->job.day, 21.0f);
  EXPECT_EQ(d.plan->hours.size(), 25u);
  EXPECT_EQ(d.plan->job.home.lon, -105.0f);
  const AreaPlanOutcome far = planAreaRun(*parseAreaOptions(std::vector<std::string>{"--band", "45"}).options, table);
  EXPECT_EQ(far.status, kExitUsage);
  EXPECT_EQ(far.error, "--band 45: not a band of the table and not within 1 to 30 MHz");
}

}  // namespace
}  // namespace quorix
