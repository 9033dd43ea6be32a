#include "cluster/cluster_lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorix {
namespace {

struct SpotCase {
  const char* line;
  const char* spotter;
  double freqKhz;
  const char* dx;
  const char* comment;
  int minuteOfDay;
};

TEST(ClusterLines, SpotsInTheNodesColumnsAndOutOfThem) {
  const SpotCase cases[] = {
      // The columns every node keeps.
      {"DX de S53M:       7064.6  KL7SB        rtty, ufb sig                  0302Z", "S53M", 7064.6, "KL7SB",
       "rtty, ufb sig", 182},
      {"DX de CT7AUT:    28074.0  VK2JJM       ft8 tnx 73                     0305Z", "CT7AUT", 28074.0, "VK2JJM",
       "ft8 tnx 73", 185},
      // A skimmer's spotter mark and a locator after the time.
      {"DX de W3LPL-#:   14025.0  JA1ABC       CW 24 dB 26 WPM CQ             2359Z FM19", "W3LPL-#", 14025.0,
       "JA1ABC", "CW 24 dB 26 WPM CQ", 1439},
      // A long call pushes the columns; lower case and a bell in front.
      {"\aDX de dl1abc:  144300.0  ve3/dl1abc/p                                0000Z\r", "DL1ABC", 144300.0,
       "VE3/DL1ABC/P", "", 0},
      // No time at all (some nodes' show/dx forms).
      {"DX de N6DW: 3586.4 KE0L WW RTTY", "N6DW", 3586.4, "KE0L", "WW RTTY", -1},
  };
  for (const SpotCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto spot = parseSpotLine(c.line);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->spotter, c.spotter);
    EXPECT_DOUBLE_EQ(spot->freqKhz, c.freqKhz);
    EXPECT_EQ(spot->dxCall, c.dx);
    EXPECT_EQ(spot->comment, c.comment);
    EXPECT_EQ(spot->minuteOfDay, c.minuteOfDay);
  }
}

TEST(ClusterLines, LinesThatAreNoSpotAreDropped) {
  const std::string overlong = "DX de K1AB:     14025.0  G3XYZ        " + std::string(300, 'x') + " 1200Z";
  const char* const junk[] = {
      "To ALL de W3LPL: contest this weekend",                              // an announcement
      "DX de K1AB:     14O25.0  G3XYZ        cw                     1200Z",  // letter O in the number
      "DX de K1AB:     nan  G3XYZ        cw                     1200Z",
      "DX de K1AB:     1e400  G3XYZ        cw                     1200Z",
      "DX de K1AB:     14025.0  G3\x1b[2JXYZ  cw                  1200Z",   // a terminal escape
      "DX de K1AB:     14025.0",                                             // no call
      "DX de K1AB      14025.0  G3XYZ",                                      // no colon
      "DX de :     14025.0  G3XYZ        cw                     1200Z",      // no spotter
      "DX de K1AB:     14025.0  ---        cw                     1200Z",
      "",
  };
  for (const char* line : junk) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parseSpotLine(line).has_value());
  }
  EXPECT_FALSE(parseSpotLine(overlong).has_value());
  // A time out of range is no time; the spot itself stands.
  const auto late = parseSpotLine("DX de K1AB:     14025.0  G3XYZ        cw                     2460Z");
  ASSERT_TRUE(late.has_value());
  EXPECT_EQ(late->minuteOfDay, -1);
  EXPECT_EQ(late->comment, "cw                     2460Z");
}

TEST(ClusterLines, WwvAnnouncementsGiveFluxAndIndices) {
  const auto wwv = parseWwvLine("WWV de W0MU <21>:   SFI=139, A=9, K=2, No Storms -> No Storms");
  ASSERT_TRUE(wwv.has_value());
  EXPECT_EQ(wwv->reporter, "W0MU");
  EXPECT_DOUBLE_EQ(wwv->solarFlux, 139.0);
  EXPECT_DOUBLE_EQ(wwv->aIndex, 9.0);
  EXPECT_DOUBLE_EQ(wwv->kIndex, 2.0);
  EXPECT_EQ(wwv->hourUtc, 21);

  const auto noHour = parseWwvLine("WWV de VE7CC:  sfi=70, a=5, k=1, minor storm");
  ASSERT_TRUE(noHour.has_value());
  EXPECT_EQ(noHour->hourUtc, -1);
  EXPECT_DOUBLE_EQ(noHour->solarFlux, 70.0);

  for (const char* bad : {"WWV de W0MU <21>:   SFI=139, A=9", "WWV de W0MU <21>:   SFI=9999, A=9, K=2",
                          "WWV de W0MU <21>:   SFI=139, A=9, K=12", "WCY de DK0WCY-1 <20> : K=2 expK=2 A=9",
                          "DX de K1AB:     14025.0  G3XYZ   SFI=139, A=9, K=2   1200Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseWwvLine(bad).has_value());
  }
}

}  // namespace
}  // namespace quorix
