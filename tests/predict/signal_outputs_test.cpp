// The signal options in the report's tables: the S-meter, SNR and "open for
// the mode" columns beside unchanged ones, and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine_folder.hpp"
#include "../support/text_fields.hpp"
#include "prediction/band_quality.hpp"
#include "prediction/s_meter.hpp"

namespace quorix {
namespace {

using nlohmann::json;
using SignalOutputs = test::EngineFolder;

// The worked path at 12 UTC: 14 MHz has Prcv about 2.6 dB.
const std::vector<std::string> kRequest = {"--def",  "worked.def", "--lat",  "51",    "--lon",   "0",
                                           "--date", "03-21",      "--time", "07:00", "--report"};

std::vector<std::string> with(std::vector<std::string> more) {
  std::vector<std::string> all = kRequest;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

using quorix::test::split;

float f(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

TEST_F(SignalOutputs, CsvRowsGainTheModesColumnsAndKeepTheirOwn) {
  ASSERT_EQ(run(with({"--format", "csv"})), 0) << err.str();
  const std::vector<std::string> plain = split(out.str(), '\n');
  ASSERT_EQ(run(with({"--format", "csv", "--mode", "cw", "--noise", "rural"})), 0) << err.str();
  const std::vector<std::string> rows = split(out.str(), '\n');
  ASSERT_EQ(rows.size(), plain.size());
  EXPECT_EQ(rows[0], plain[0] + ",s_meter,s_units,snr,open");

  const SignalRule rule{*parseNoiseSetting("rural"), *findMode("cw")};
  int open = 0, shut = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE(rows[r]);
    ASSERT_EQ(rows[r].rfind(plain[r] + ",", 0), 0u);  // the row as without the mode, then the new fields
    const std::vector<std::string> c = split(rows[r], ',');
    ASSERT_EQ(c.size(), 21u);
    const float freq = f(c[7]), prcv = f(c[12]), fmuf = f(c[2]), fluf = f(c[3]);
    EXPECT_EQ(c[17], sMeterReading(prcv).text);
    EXPECT_NEAR(f(c[18]), 9.0f + (prcv - 40.0f) / 6.0f, 0.0051f);  // to 0.01 S-unit
    const double snr = snrInBandwidth(prcv, freq, rule);
    EXPECT_NEAR(f(c[19]), snr, 0.051);  // to 0.1 dB
    EXPECT_EQ(c[20], openForMode(snr, rule.mode, freq, fmuf, fluf) ? "1" : "0");
    (c[20] == "1" ? open : shut)++;
  }
  // A day on the worked path has both.
  EXPECT_GT(open, 0);
  EXPECT_GT(shut, 0);
}

TEST_F(SignalOutputs, JsonBandsGainTheFieldsOnlyWhenAsked) {
  ASSERT_EQ(run(with({"--format", "json"})), 0) << err.str();
  const json plain = json::parse(out.str());
  ASSERT_EQ(run(with({"--format", "json", "--noise", "145"})), 0) << err.str();
  json withNoise = json::parse(out.str());
  for (json& hour : withNoise["hours"]) {
    for (json& band : hour["bands"]) {
      ASSERT_TRUE(band.contains("s_meter") && band.contains("s_units") && band.contains("snr"));
      // The noise alone judges by SSB: +13 dB in 3000 Hz.
      const float freq = band["freq"].get<float>();
      EXPECT_EQ(band["open"].get<bool>(),
                band["snr"].get<double>() >= 13 &&
                    inUsableWindow(freq, hour["fmuf"].get<float>(), hour["fluf"].get<float>()));
      for (const char* key : {"s_meter", "s_units", "snr", "open"}) band.erase(key);
    }
  }
  EXPECT_EQ(withNoise, plain);
  EXPECT_EQ(plain.dump().find("snr"), std::string::npos);
}

TEST_F(SignalOutputs, BadValuesAreRefusedNamingWhatIsAccepted) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;
  };
  const Case cases[] = {
      {{"--mode", "psk31"}, "wspr|ft8|ft4|rtty|cw|ssb|am"},
      {{"--noise", "suburban"}, "city, residential, rural, quiet"},
      {{"--mode", "ssb", "--bandwidth", "0"}, "above 0"},
      {{"--mode", "ssb", "--bandwidth=-3"}, "above 0"},
      {{"--mode", "ssb", "--required-snr", "nan"}, "finite number"},
      {{"--required-snr", "3"}, "go together"},
      {{"--mode"}, "--mode needs a value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(with(c.args)), 2) << c.errorPart;
    EXPECT_NE(err.str().find(c.errorPart), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace quorix
