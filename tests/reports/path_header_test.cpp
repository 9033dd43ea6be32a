#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reports/path_header.hpp"
#include "core/numeric.hpp"

namespace quorix {
namespace {

std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

struct TitleCase {
  const char* what;
  std::string prefix, name, expected;
};

TEST(BuildTitle, CentresShortTextsInAsterisksAndCutsLongOnes) {
  const std::string name44(42, 'N');  // prefix "AB" + name: 44 characters together
  const TitleCase cases[] = {
      // S = " W1  United States " has 19 characters, so p = 15.
      {"worked centring", "W1", "United States", " " + stars(13) + " W1  United States " + stars(15) + " "},
      // L = 20 gives p = 14.5 -> 14 (half to even); L = 22 gives 13.5 -> 14.
      {"L=20", "AB", "CDEFGHIJKLMNOP", " " + stars(12) + " AB  CDEFGHIJKLMNOP " + stars(15) + " "},
      {"L=22", "AB", "CDEFGHIJKLMNOPQR", " " + stars(12) + " AB  CDEFGHIJKLMNOPQR " + stars(13) + " "},
      {"empty candidate", "", "", " " + stars(20) + "    " + stars(23) + " "},
      // 44 characters together: S is 48 long and is used as it is.
      {"44 characters", "AB", name44, " AB  " + name44 + " "},
      {"45 characters", "AB", name44 + "X", " AB  " + name44 + "X "},
      // 46 and more: the joined text is cut to 48 before the closing blank.
      {"46 characters", "AB", name44 + "XY", " AB  " + name44 + "X "},
      {"far too long", "ABC", std::string(60, 'Z'), " ABC  " + std::string(42, 'Z') + " "},
  };
  for (const TitleCase& c : cases) {
    const std::string title = buildTitle(c.prefix, c.name);
    EXPECT_EQ(title, c.expected) << c.what;
    EXPECT_LE(title.size(), 49u) << c.what;
  }
  EXPECT_EQ(buildTitle("W1", "United States").size(), 49u);
  EXPECT_EQ(buildTitle("AB", name44).size(), 48u);  // no asterisks and one character shorter
}

struct HeaderCase {
  const char* what;
  Location home;
  Location dx;
  bool longPath;
  const char* range;
  const char* azimuth;  // with ELEV 6.05
};

TEST(PathHeader, RangeAndAzimuthLinesOfKnownPaths) {
  // 2000 km east of home along the equator: 2000 / 6364 radians of longitude.
  const float lon2000 = 2000.0f / 6364.0f * 180.0f / constants().pi;
  const HeaderCase cases[] = {
      {"worked example short", {40, -75}, {51, 0}, false, "Range= 5706km, 3084nm", "Az=  51 El=  6.1 deg"},
      {"worked example long", {40, -75}, {51, 0}, true, "Range=34281km,18530nm", "Az= 231 El=  6.1 deg"},
      {"2000 km long path", {0, 0}, {0, lon2000}, true, "Range=37986km,20533nm", "Az= 270 El=  6.1 deg"},
      {"2000 km short path", {0, 0}, {0, lon2000}, false, "Range= 2000km, 1081nm", "Az=  90 El=  6.1 deg"},
      {"at home short", {40, -75}, {40, -75}, false, "Range=    0km,    0nm", "Az=   0 El=  6.1 deg"},
      {"at home long", {40, -75}, {40, -75}, true, "Range=39986km,21614nm", "Az=   0 El=  6.1 deg"},
      {"due south", {40, -75}, {-10, -75}, false, "Range= 5554km, 3002nm", "Az= 180 El=  6.1 deg"},
  };
  for (const HeaderCase& c : cases) {
    const Candidate dx{"", "", c.dx.lat, c.dx.lon};
    const PathHeader h = makePathHeader(c.home, dx, c.longPath);
    EXPECT_EQ(rangeLineText(h.rangeKm), c.range) << c.what;
    EXPECT_EQ(azimuthLineText(h.azimuth, 6.05f), c.azimuth) << c.what;
    EXPECT_GE(h.azimuth, 0.0f) << c.what;
    EXPECT_LT(h.azimuth, 360.0f) << c.what;
    EXPECT_EQ(h.direction, c.longPath ? "Long " : "Short") << c.what;
  }
}

TEST(PathHeader, HomeLatitudeIsReadAtEveryCall) {
  const Candidate dx{"G", "England", 51.0f, 0.0f};
  const PathHeader a = makePathHeader({40.0f, -75.0f}, dx, false);
  const PathHeader b = makePathHeader({30.0f, -75.0f}, dx, false);
  EXPECT_NE(rangeLineText(a.rangeKm), rangeLineText(b.rangeKm));
  EXPECT_NE(std::lround(a.azimuth), std::lround(b.azimuth));
}

TEST(ReportLines, TemplatesFilledCharacterForCharacter) {
  EXPECT_EQ(headingText("Short"), "Predicting Short Path to");
  EXPECT_EQ(headingText("Long "), "Predicting Long  Path to");

  PathPrediction o;
  o.hops = 2;
  o.Fmuf = 23.0f;
  o.Fluf = 12.05f;
  o.FEcof = 9.4f;
  o.GMT = 12.0f;
  EXPECT_EQ(mufLineText(o), "Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops");
  EXPECT_EQ(hourLineText(7.0f, o), "T=  7.0 GMT= 12.0 Fmuf=23.0 Fluf=12.1 F-Ecof= 9.4 MHz  2 Hops");

  RunState run;
  run.dayDigits = "21";
  run.monthIndex = 2;
  run.hourDigits = "07";
  run.minuteDigits = "05";
  EXPECT_EQ(statusLineText(run, 104.96f), "21 Mar  07:05 Local .. Sunspot Number =  105");
  run.monthIndex = 12;  // the empty thirteenth slot
  EXPECT_EQ(statusLineText(run, 0.0f), "21      07:05 Local .. Sunspot Number =    0");
}

}  // namespace
}  // namespace quorix
