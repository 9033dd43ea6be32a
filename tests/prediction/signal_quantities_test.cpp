#include <gtest/gtest.h>

#include <cmath>

#include "prediction/band_quality.hpp"
#include "prediction/radio_noise.hpp"
#include "prediction/s_meter.hpp"
#include "prediction/signal_modes.hpp"
#include "prediction/signal_request.hpp"
#include "prediction/signal_units.hpp"

namespace quorix {
namespace {

NoiseSetting environment(NoiseEnvironment e) { return NoiseSetting{e, {}}; }

// Median man-made and galactic noise, Fa in dB above kT0b, read off the
// recommendation's lines at 3, 10 and 30 MHz (c - d log10 f worked by hand).
TEST(RadioNoise, LinesMatchTheRecommendationAt3_10And30MHz) {
  struct Row {
    const char* name;
    NoiseEnvironment environment;
    double at3, at10, at30;
  };
  const Row rows[] = {
      {"city", NoiseEnvironment::city, 63.58, 49.10, 35.88},
      {"residential", NoiseEnvironment::residential, 59.28, 44.80, 31.58},
      {"rural", NoiseEnvironment::rural, 53.98, 39.50, 26.28},
      {"quiet rural", NoiseEnvironment::quiet, 39.95, 25.00, 11.35},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(manMadeNoiseFa(environment(r.environment), 3), r.at3, 0.01);
    EXPECT_NEAR(manMadeNoiseFa(environment(r.environment), 10), r.at10, 0.01);
    EXPECT_NEAR(manMadeNoiseFa(environment(r.environment), 30), r.at30, 0.01);
  }
  EXPECT_NEAR(galacticNoiseFa(3), 41.03, 0.01);
  EXPECT_NEAR(galacticNoiseFa(10), 29.00, 0.01);
  EXPECT_NEAR(galacticNoiseFa(30), 18.03, 0.01);
}

TEST(RadioNoise, GalacticNoiseAddsAsPowerAndRulesOnlyWhereManMadeNoiseIsLow) {
  // Residential at 14 MHz: 40.75 and 25.64 dB give 40.75 + 10 log10(1 + 10^-1.511) = 40.88.
  EXPECT_NEAR(noiseFa(environment(NoiseEnvironment::residential), 14), 40.88, 0.01);
  // Quiet rural at 30 MHz: 11.35 under 18.03 gives 18.03 + 10 log10(1 + 10^-0.668) = 18.87; the galactic noise rules.
  EXPECT_NEAR(noiseFa(environment(NoiseEnvironment::quiet), 30), 18.87, 0.01);
  // Two equal powers: 3 dB more than either (city at 3 MHz is far above, so use a level).
  NoiseSetting equal;
  equal.minusDbwPerHzAt3MHz = 204.0 - galacticNoiseFa(3);
  EXPECT_NEAR(noiseFa(equal, 3), galacticNoiseFa(3) + 3.0103, 0.001);
}

TEST(RadioNoise, ALevelIsTheManMadeNoiseAt3MHzOnTheResidentialSlope) {
  // Residential is about 144.7 dBW/Hz below 1 W/Hz at 3 MHz.
  EXPECT_NEAR(-(manMadeNoiseFa(environment(NoiseEnvironment::residential), 3) - 204.0), 144.72, 0.01);
  const auto level = parseNoiseSetting("145");
  ASSERT_TRUE(level);
  EXPECT_NEAR(manMadeNoiseFa(*level, 3), 59.0, 1e-9);
  EXPECT_NEAR(manMadeNoiseFa(*level, 30), 59.0 - 27.7, 1e-9);
  EXPECT_EQ(noiseSettingName(*level), "-145 dBW/Hz at 3 MHz");

  for (const char* bad : {"", "suburban", "Rural", "145x", "nan", "inf", "99", "201", "-145"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseNoiseSetting(bad));
  }
  EXPECT_NE(noiseSettingProblem("suburban").find("city, residential, rural, quiet"), std::string::npos);
}

// The worked path (home 40 N 75 W to 51 N 0, 21 March, 12 UTC, SSN 100,
// 100 W, 10 m horizontal antennas, 0 dBi) gives Prcv about 2.6 dB on 14 MHz.
// By hand:
//   signal   2.6 - 143.01                                  = -140.41 dBW
//   noise    residential Fa 40.88 (above) - 204            = -163.12 dBW/Hz
//   SNR      -140.41 + 163.12                              =   22.71 dB-Hz
//   in 2500 Hz (FT8):  22.71 - 33.98 = -11.27 dB   (needs -21: open)
//   in  500 Hz (CW):   22.71 - 26.99 =  -4.28 dB   (needs  +6: not open)
//   in 3000 Hz (SSB):  22.71 - 34.77 = -12.06 dB   (needs +13: not open)
TEST(BandQuality, TheWorkedPathOn14MHzByHand) {
  const NoiseSetting residential = environment(NoiseEnvironment::residential);
  EXPECT_NEAR(prcvToDbw(2.6), -140.41, 0.005);
  EXPECT_NEAR(prcvToDbm(2.6), -110.41, 0.005);
  EXPECT_NEAR(snrDbHz(2.6f, 14.0f, residential), 22.71, 0.01);
  const auto snrFor = [&](const char* mode) {
    return snrInBandwidth(2.6f, 14.0f, SignalRule{residential, *findMode(mode)});
  };
  EXPECT_NEAR(snrFor("ft8"), -11.27, 0.01);
  EXPECT_NEAR(snrFor("cw"), -4.28, 0.01);
  EXPECT_NEAR(snrFor("ssb"), -12.06, 0.01);
  // Fmuf about 23.0 and Fluf about 12.05 put 14 MHz inside the window.
  EXPECT_TRUE(openForMode(snrFor("ft8"), *findMode("ft8"), 14.0f, 23.0f, 12.05f));
  EXPECT_FALSE(openForMode(snrFor("cw"), *findMode("cw"), 14.0f, 23.0f, 12.05f));
  EXPECT_FALSE(openForMode(snrFor("ssb"), *findMode("ssb"), 14.0f, 23.0f, 12.05f));
}

TEST(BandQuality, EveryModeOpensJustAtItsRequirementAndOnlyInsideTheWindow) {
  const NoiseSetting rural = environment(NoiseEnvironment::rural);
  const float f = 14.0f;
  ASSERT_EQ(knownModes().size(), 7u);
  for (const ModeRequirement& mode : knownModes()) {
    SCOPED_TRACE(mode.name);
    const SignalRule rule{rural, mode};
    // The Prcv whose SNR in the mode's bandwidth is exactly the requirement.
    const double atRequirement = mode.requiredSnrDb - snrInBandwidth(0.0f, f, rule);
    const auto open = [&](double prcv, float Fmuf, float Fluf) {
      return openForMode(snrInBandwidth(static_cast<float>(prcv), f, rule), mode, f, Fmuf, Fluf);
    };
    EXPECT_TRUE(open(atRequirement + 0.1, 20, 5));
    EXPECT_FALSE(open(atRequirement - 0.1, 20, 5));
    // Strong enough but outside the window: above 1.2 MUF, below 0.8 LUF.
    EXPECT_FALSE(open(atRequirement + 30, 14.0f / 1.2f, 5));
    EXPECT_FALSE(open(atRequirement + 30, 20, 14.0f / 0.8f));
    EXPECT_TRUE(open(atRequirement + 30, 11.7f, 17.4f));
  }
}

TEST(SMeter, MarksOnTheHfScale) {
  struct Row {
    float Prcv;
    const char* text;
    double sUnits;
  };
  const Row rows[] = {
      {-8.0f, "S1", 1.0},        {-8.1f, "<S1", 0.983},       {-40.0f, "<S1", -4.333},   {16.0f, "S5", 5.0},
      {21.9f, "S5", 5.983},      {39.9f, "S8", 8.983},        {40.0f, "S9", 9.0},        {40.9f, "S9", 9.15},
      {41.0f, "S9+1 dB", 9.167}, {60.0f, "S9+20 dB", 12.333}, {60.4f, "S9+20 dB", 12.4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Prcv);
    const SMeterReading s = sMeterReading(r.Prcv);
    EXPECT_EQ(s.text, r.text);
    EXPECT_NEAR(s.sUnits, r.sUnits, 0.001);
  }
  // S9 is -73 dBm.
  EXPECT_NEAR(prcvToDbm(40.0), -73.01, 0.005);
  EXPECT_EQ(sMeterReading(NAN).text, "");
}

TEST(SignalRequest, OptionsMakeOneRuleOrSayWhatTheyAccept) {
  EXPECT_FALSE(signalRuleFrom({}).rule);
  EXPECT_TRUE(signalRuleFrom({}).error.empty());

  SignalRequest noiseOnly;
  noiseOnly.noise = "city";
  const auto ssb = signalRuleFrom(noiseOnly).rule;
  ASSERT_TRUE(ssb);
  EXPECT_EQ(ssb->mode.name, "ssb");
  EXPECT_EQ(ssb->noise.environment, NoiseEnvironment::city);

  SignalRequest ft8;
  ft8.mode = "ft8";
  const auto ft8Rule = signalRuleFrom(ft8).rule;
  ASSERT_TRUE(ft8Rule);
  EXPECT_EQ(ft8Rule->noise.environment, NoiseEnvironment::residential);
  EXPECT_DOUBLE_EQ(ft8Rule->mode.requiredSnrDb, -21);
  EXPECT_EQ(modeLegend(ft8Rule->mode), "FT8 (-21 dB in 2500 Hz)");

  SignalRequest narrowed = ft8;
  narrowed.bandwidth = "50";
  EXPECT_DOUBLE_EQ(signalRuleFrom(narrowed).rule->mode.bandwidthHz, 50);

  SignalRequest custom;
  custom.requiredSnr = "-10.5";
  custom.bandwidth = "100";
  const auto customRule = signalRuleFrom(custom).rule;
  ASSERT_TRUE(customRule);
  EXPECT_EQ(customRule->mode.name, "custom");
  EXPECT_EQ(modeLegend(customRule->mode), "SNR (-10.5 dB in 100 Hz)");

  struct Bad {
    SignalRequest request;
    const char* names;  // a piece of the complaint: what it accepts
  };
  const auto with = [](std::optional<std::string> mode, std::optional<std::string> noise,
                       std::optional<std::string> snr, std::optional<std::string> bandwidth) {
    return SignalRequest{std::move(mode), std::move(noise), std::move(snr), std::move(bandwidth)};
  };
  const Bad bad[] = {
      {with("psk31", {}, {}, {}), "wspr|ft8|ft4|rtty|cw|ssb|am"},
      {with("FT8", {}, {}, {}), "wspr|ft8"},
      {with({}, "suburban", {}, {}), "city, residential, rural, quiet"},
      {with("cw", {}, {}, "0"), "above 0"},
      {with("cw", {}, {}, "-500"), "above 0"},
      {with("cw", {}, {}, "wide"), "above 0"},
      {with("cw", {}, "nan", {}), "finite number"},
      {with("cw", {}, "inf", {}), "finite number"},
      {with("cw", {}, "", {}), "finite number"},
      {with({}, {}, "-10", {}), "go together"},
      {with({}, {}, {}, "100"), "go together"},
  };
  for (const Bad& b : bad) {
    const SignalRuleParse parse = signalRuleFrom(b.request);
    SCOPED_TRACE(parse.error);
    EXPECT_FALSE(parse.rule);
    EXPECT_NE(parse.error.find(b.names), std::string::npos);
  }
}

}  // namespace
}  // namespace quorix
