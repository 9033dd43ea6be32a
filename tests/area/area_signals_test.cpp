// An area map judged for a mode: the SNR of a point against its band's
// noise, open for the mode, the SNR and S-meter classes, and a picture
// coloured by them.
#include <gtest/gtest.h>

#include "area/area_signals.hpp"
#include "area/signal_classes.hpp"
#include "prediction/s_meter.hpp"
#include "prediction/signal_request.hpp"

namespace quorix {
namespace {

SignalRule ruleFor(const char* mode, const char* noise) {
  return *signalRuleFrom(SignalRequest{mode, noise, {}, {}}).rule;
}

TEST(AreaSignals, EachPointsSnrIsThePathsSnrOnItsBand) {
  const SignalRule cw = ruleFor("cw", "rural");
  std::vector<BandEntry> bands(3);
  bands[0].frequency = 7.0f;
  bands[1].frequency = 14.0f;
  bands[2].frequency = 28.0f;
  const AreaSignals signals = areaSignals(cw, bands);
  for (std::size_t b = 0; b < bands.size(); ++b) {
    for (float prcv : {-40.0f, 2.6f, 33.3f}) {
      EXPECT_NEAR(snrOf(signals, prcv, b), snrInBandwidth(prcv, bands[b].frequency, cw), 1e-4) << b << " " << prcv;
    }
  }
  // Open for CW (+6 dB) only where the SNR reaches it and the window lets the band through.
  for (BandState s : {BandState::open, BandState::marginal, BandState::weak}) {
    EXPECT_TRUE(openForModeOf(signals, 6.0f, s));
    EXPECT_FALSE(openForModeOf(signals, 5.9f, s));
  }
  EXPECT_FALSE(openForModeOf(signals, 40.0f, BandState::aboveMuf));
  EXPECT_FALSE(openForModeOf(signals, 40.0f, BandState::belowLuf));
}

TEST(AreaSignals, SnrClassesByTheMarginOverTheModesNeed) {
  const double ft8 = -21.0;
  const std::pair<float, int> cases[] = {{-60.0f, 2}, {-31.1f, 2}, {-31.0f, 3}, {-21.1f, 3}, {-21.0f, kSnrFirstOpen},
                                         {-11.1f, 4}, {-11.0f, 5}, {-1.0f, 6},  {40.0f, 6}};
  for (const auto& [snr, cls] : cases) {
    EXPECT_EQ(snrClass(snr, ft8, BandState::open), cls) << snr;
    EXPECT_EQ(snrClass(snr, ft8, BandState::weak), cls) << snr;  // the power alone does not shut a mode's map
  }
  EXPECT_EQ(snrClass(40.0f, ft8, BandState::aboveMuf), kSignalAboveMuf);
  EXPECT_EQ(snrClass(40.0f, ft8, BandState::belowLuf), kSignalBelowLuf);
  EXPECT_EQ(areaClassLabels(AreaQuantity::snr).at(kSnrFirstOpen), "open: 0-10 over");

  AreaPoint p;
  p.predicted = true;
  p.Prcv[0] = 2.6f;
  p.state[0] = BandState::marginal;
  EXPECT_EQ(areaClass(AreaQuantity::snr, p, 0), -1);  // no mode, no SNR class
  std::vector<BandEntry> bands(1);
  bands[0].frequency = 14.0f;
  const AreaSignals signals = areaSignals(ruleFor("ft8", "residential"), bands);
  EXPECT_EQ(areaClass(AreaQuantity::snr, p, 0, &signals), kSnrFirstOpen);  // -11.3 dB: 9.7 dB over the need
  EXPECT_TRUE(marginalAt(AreaQuantity::snr, p, 0));
}

TEST(AreaSignals, SMeterClassesTwoSUnitsWideUpToS9) {
  const std::pair<float, const char*> cases[] = {{-8.1f, "<S1"},       {-8.0f, "S1-S2"},     {3.9f, "S1-S2"},
                                                 {4.0f, "S3-S4"},      {16.0f, "S5-S6"},     {39.9f, "S7-S8"},
                                                 {40.0f, "S9 to +20"}, {59.9f, "S9 to +20"}, {60.0f, "S9+20 dB up"}};
  const std::vector<std::string> labels = areaClassLabels(AreaQuantity::smeter);
  for (const auto& [prcv, label] : cases) {
    const int cls = sMeterClass(prcv, BandState::open);
    ASSERT_GE(cls, 0);
    EXPECT_EQ(labels.at(static_cast<std::size_t>(cls)), label) << prcv << " (" << sMeterReading(prcv).text << ")";
  }
  EXPECT_EQ(sMeterClass(60.0f, BandState::aboveMuf), kSignalAboveMuf);
  for (AreaQuantity q : {AreaQuantity::snr, AreaQuantity::smeter}) {
    EXPECT_EQ(static_cast<int>(areaClassLabels(q).size()), areaClassCount(q));
    EXPECT_TRUE(perBand(q));
  }
}

}  // namespace
}  // namespace quorix
