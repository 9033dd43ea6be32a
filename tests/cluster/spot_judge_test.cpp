#include "cluster/spot_judge.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/sea_map.hpp"

namespace quorix {
namespace {

using namespace std::chrono;

UtcSeconds at(int y, unsigned m, unsigned d, int hour, int minute) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

TEST(SpotTime, TheStampsDayIsTheOneNearestBeforeArrival) {
  struct Case {
    int stampMinute;
    UtcSeconds received;
    UtcSeconds expected;
  } const cases[] = {
      {23 * 60 + 59, at(2027, 3, 21, 0, 5), at(2027, 3, 20, 23, 59)},  // yesterday, across midnight
      {0 * 60 + 10, at(2027, 3, 21, 0, 5), at(2027, 3, 21, 0, 10)},    // the spotter's clock a little fast
      {0 * 60 + 5, at(2027, 3, 20, 23, 59), at(2027, 3, 21, 0, 5)},    // ... also across midnight
      {12 * 60, at(2027, 3, 21, 11, 0), at(2027, 3, 20, 12, 0)},       // an hour ahead: yesterday's
      {18 * 60 + 30, at(2027, 1, 1, 18, 31), at(2027, 1, 1, 18, 30)},
      {-1, at(2027, 1, 1, 18, 31), at(2027, 1, 1, 18, 31)},            // no stamp: when it came
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spotInstant(c.stampMinute, c.received), c.expected) << c.stampMinute;
  }
  const UtcParts parts = utcParts(at(2027, 3, 1, 16, 30));
  EXPECT_EQ(parts.month, 3);
  EXPECT_EQ(parts.day, 1);
  EXPECT_FLOAT_EQ(parts.hours, 16.5f);
}

class SpotJudge : public testing::Test {
 protected:
  SpotJudge() {
    settings.home = {39.7f, -105.0f};  // Colorado
    settings.sunspotNumber = 100.0f;
    settings.transmitterPower = 100.0f;
    settings.minElevation = 3.0f;
    settings.methodCode = 1;
    settings.bandCount = 1;
    BandEntry dipole;
    dipole.frequency = 14.0f;
    dipole.wavelength = 300.0f / 14.0f;
    dipole.homeHeight = dipole.dxHeight = 15.0f;
    dipole.homePol = dipole.dxPol = "Hor";
    settings.band(1) = dipole;
  }
  JudgedSpot judge(const char* line, const std::optional<SpotPlace>& place, UtcSeconds received) {
    const auto spot = parseSpotLine(line);
    EXPECT_TRUE(spot.has_value()) << line;
    return judgeSpot(engine, SpotJudgeSettings{settings, NoiseSetting{}, sea}, *spot, place, received);
  }

  ProgramSettings settings;
  Engine engine;
  ConstantSeaLand sea{true};
  SpotPlace tokyo{"JA1", "Japan", {35.7f, 139.7f}, false};
};

TEST_F(SpotJudge, TheSpotsTimeBandAndModeDecide) {
  // 10 m to Japan: open while the path is sunlit, shut when the MUF has
  // fallen below the band.
  const auto day = judge("DX de W0XX:     28025.0  JA1ABC       cw                             0000Z", tokyo,
                         at(2027, 3, 21, 0, 1));
  const auto night = judge("DX de W0XX:     28025.0  JA1ABC       cw                             1000Z", tokyo,
                           at(2027, 3, 21, 10, 1));
  ASSERT_TRUE(day.path && night.path);
  EXPECT_EQ(day.band, "10m");
  EXPECT_EQ(day.mode->name, "cw");
  EXPECT_GT(day.path->Fmuf, night.path->Fmuf);
  EXPECT_NEAR(day.path->rangeKm, 9300.0f, 300.0f);
  EXPECT_NEAR(day.path->azimuth, 316.0f, 5.0f);
  EXPECT_TRUE(day.path->open);
  EXPECT_FALSE(night.path->open);

  // One signal, two modes: 20 m at 10 UTC is about as loud as the noise
  // in 2.5 kHz, which FT8 decodes and SSB cannot be copied in.
  const auto ft8 = judge("DX de W0XX:     14074.0  JA1ABC       ft8                            1000Z", tokyo,
                         at(2027, 3, 21, 10, 1));
  const auto ssb = judge("DX de W0XX:     14205.0  JA1ABC       59                             1000Z", tokyo,
                         at(2027, 3, 21, 10, 1));
  ASSERT_TRUE(ft8.path && ssb.path);
  EXPECT_EQ(ft8.mode->name, "ft8");  // from the comment
  EXPECT_EQ(ssb.mode->name, "ssb");  // from the band plan
  EXPECT_NEAR(ft8.path->snrDb, ssb.path->snrDb, 1.0);
  EXPECT_LT(ssb.path->snrDb, ssb.mode->requiredSnrDb);
  EXPECT_GT(ft8.path->snrDb, ft8.mode->requiredSnrDb);
  EXPECT_TRUE(ft8.path->open);
  EXPECT_FALSE(ssb.path->open);
  EXPECT_EQ(ft8.path->sMeter, "S4");
}

TEST_F(SpotJudge, SpotsThatCannotBePredictedSayWhy) {
  const auto unknown = judge("DX de W0XX:     14025.0  Q9ZZZ        cw  1200Z", std::nullopt, at(2027, 3, 21, 12, 1));
  EXPECT_FALSE(unknown.path);
  EXPECT_NE(unknown.problem.find("Q9ZZZ"), std::string::npos);
  const auto sixMetres = judge("DX de W0XX:     50313.0  JA1ABC       ft8  1200Z", tokyo, at(2027, 3, 21, 12, 1));
  EXPECT_FALSE(sixMetres.path);
  EXPECT_EQ(sixMetres.band, "6m");
  EXPECT_NE(sixMetres.problem.find("30 MHz"), std::string::npos);
  settings.transmitterPower = 0.0f;  // the engine refuses: its reason is the problem
  const auto refused = judge("DX de W0XX:     14025.0  JA1ABC       cw  1200Z", tokyo, at(2027, 3, 21, 12, 1));
  EXPECT_FALSE(refused.path);
  EXPECT_FALSE(refused.problem.empty());
}

}  // namespace
}  // namespace quorix
