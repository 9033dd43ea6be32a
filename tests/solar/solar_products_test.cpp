// The products' published layouts read into values, faults refused with a
// message naming the entry, and the cache written and read back.
#include <gtest/gtest.h>

#include "solar/solar_cache.hpp"
#include "solar/solar_products.hpp"
#include "solar_fixtures.hpp"

namespace quorix {
namespace {

using test::solarFixture;

SolarIndices fixtureIndices() {
  SolarIndices indices;
  for (SolarProduct p : kSolarProducts) {
    EXPECT_EQ(readProduct(p, solarFixture(std::string(productFileName(p))), indices), "") << productFileName(p);
    indices.origin(p) = ProductOrigin{"http://127.0.0.1:1/" + std::string(productFileName(p)), 1799056800};
  }
  return indices;
}

TEST(SolarProducts, FixturesReadIntoTheirValues) {
  const SolarIndices in = fixtureIndices();
  ASSERT_EQ(in.observed.size(), 24u);
  EXPECT_EQ(in.observed.back().month, (YearMonth{2026, 12}));
  EXPECT_FLOAT_EQ(*in.observed.back().ssn, 137.4f);
  EXPECT_FALSE(in.observed.back().smoothedSsn) << "-1 is not yet known";
  EXPECT_TRUE(in.observed.front().smoothedSsn);
  ASSERT_NE(predictedFor(in, {2027, 3}), nullptr);
  EXPECT_FLOAT_EQ(predictedFor(in, {2027, 3})->ssn, test::fixturePredictedSsn(2027, 3));
  EXPECT_FLOAT_EQ(*predictedFor(in, {2027, 3})->highSsn, test::fixturePredictedSsn(2027, 3) + 10);
  EXPECT_EQ(predictedFor(in, {2026, 6}), nullptr);
  // The daily flux lists the newest first; the K index the oldest first.
  ASSERT_TRUE(in.dailyFlux && in.kIndex);
  EXPECT_EQ(in.dailyFlux->timeTag, "2027-01-03T22:00:00");
  EXPECT_FLOAT_EQ(in.dailyFlux->flux, 162.0f);
  EXPECT_EQ(in.kIndex->timeTag, "2027-01-04T11:59:00");
  EXPECT_FLOAT_EQ(in.kIndex->kp, 2.67f);
}

TEST(SolarProducts, OnlyTheLatestObservedMonthsAreKept) {
  std::string json = "[";
  for (int i = 0; i < 600; ++i) {
    char entry[96];
    std::snprintf(entry, sizeof entry, "%s{\"time-tag\":\"%04d-%02d\",\"ssn\":%d,\"smoothed_ssn\":-1}", i ? "," : "",
                  1900 + i / 12, i % 12 + 1, i % 300);
    json += entry;
  }
  SolarIndices in;
  ASSERT_EQ(readProduct(SolarProduct::observed, json + "]", in), "");
  ASSERT_EQ(in.observed.size(), kObservedMonthsKept);
  EXPECT_EQ(in.observed.back().month, (YearMonth{1949, 12}));
}

TEST(SolarProducts, FaultsAreRefusedWithTheEntryNamedAndNothingChanged) {
  struct Case {
    SolarProduct product;
    std::string json;
    std::string says;
  };
  const Case cases[] = {
      {SolarProduct::observed, "<html>Service Unavailable</html>", "not JSON"},
      {SolarProduct::observed, R"([{"time-tag":"2026-11","ssn":120,"smoothed_ssn":-1},{"time-tag":"2026-12","ssn)",
       "not JSON, or cut short"},
      {SolarProduct::observed, R"({"time-tag":"2026-12"})", "not a list of entries"},
      {SolarProduct::observed, "[]", "no entries"},
      {SolarProduct::observed, "[5]", "entry 1: not an object"},
      {SolarProduct::observed, R"([{"ssn":120,"smoothed_ssn":-1}])", "entry 1: no \"time-tag\""},
      {SolarProduct::observed, R"([{"time-tag":"Dec 2026","ssn":120,"smoothed_ssn":-1}])",
       "entry 1 (Dec 2026): the time tag is not YYYY-MM"},
      {SolarProduct::observed, R"([{"time-tag":"2026-13","ssn":120,"smoothed_ssn":-1}])", "month is not 1..12"},
      {SolarProduct::observed,
       R"([{"time-tag":"2026-11","ssn":1,"smoothed_ssn":1},{"time-tag":"2026-12","smoothed_ssn":-1}])",
       "entry 2 (2026-12): no \"ssn\""},
      {SolarProduct::observed, R"([{"time-tag":"2026-12","ssn":"120","smoothed_ssn":-1}])",
       "entry 1 (2026-12): \"ssn\" is not a number"},
      {SolarProduct::observed, R"([{"time-tag":"2026-12","ssn":null,"smoothed_ssn":-1}])", "\"ssn\" is not a number"},
      {SolarProduct::observed, R"([{"time-tag":"2026-12","ssn":401,"smoothed_ssn":-1}])",
       "\"ssn\" 401 is outside 0..400"},
      {SolarProduct::observed, R"([{"time-tag":"2026-12","ssn":-3,"smoothed_ssn":-1}])",
       "\"ssn\" -3 is outside 0..400"},
      {SolarProduct::predicted, R"([{"time-tag":"2027-03","predicted_ssn":-1}])", "\"predicted_ssn\" is not given"},
      {SolarProduct::predicted, R"([{"time-tag":"2027-03","predicted_ssn":1e9}])", "outside 0..400"},
      {SolarProduct::predicted, R"([{"time-tag":"2027-03","predicted_ssn":90,"high_ssn":"x"}])",
       "\"high_ssn\" is not a number"},
      {SolarProduct::dailyFlux, R"([{"time_tag":"2027-01-03T20:00:00","flux":"n/a"}])", "\"flux\" is not a number"},
      {SolarProduct::dailyFlux, R"([{"time_tag":"2027-01-03T20:00:00","flux":-1}])", "no entry gives a flux"},
      {SolarProduct::dailyFlux, R"([{"time_tag":"2027-01-03\"T","flux":150}])", "the time tag is not YYYY-MM-DD"},
      {SolarProduct::kIndex, R"([{"time_tag":"2027-01-04T12:00:00","kp_index":12}])",
       "\"kp_index\" 12 is outside 0..9"},
      {SolarProduct::kIndex, R"([{"time_tag":"2027-01-04T12:00:00"}])", "no \"kp_index\""},
  };
  for (const Case& c : cases) {
    SolarIndices in = fixtureIndices();
    const SolarIndices before = in;
    const std::string fault = readProduct(c.product, c.json, in);
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.json << "\n  said: " << fault;
    EXPECT_EQ(in.observed.size(), before.observed.size());
    EXPECT_EQ(in.predicted.size(), before.predicted.size());
    EXPECT_EQ(in.dailyFlux->flux, before.dailyFlux->flux);
    EXPECT_EQ(in.kIndex->kp, before.kIndex->kp);
  }
}

TEST(SolarCache, KeepsEveryProductWithItsAddressAndTime) {
  const SolarIndices in = fixtureIndices();
  std::string fault;
  const SolarIndices back = readSolarCache(solarCacheJson(in), fault);
  EXPECT_EQ(fault, "");
  for (SolarProduct p : kSolarProducts) {
    ASSERT_TRUE(back.has(p)) << productFileName(p);
    EXPECT_EQ(back.origin(p)->address, in.origin(p)->address);
    EXPECT_EQ(back.origin(p)->fetchedAt, 1799056800);
  }
  ASSERT_EQ(back.observed.size(), in.observed.size());
  EXPECT_EQ(back.observed.back().month, in.observed.back().month);
  EXPECT_EQ(back.observed.back().ssn, in.observed.back().ssn);
  EXPECT_EQ(back.observed.back().smoothedSsn, std::nullopt);
  ASSERT_EQ(back.predicted.size(), in.predicted.size());
  EXPECT_EQ(back.predicted[5].ssn, in.predicted[5].ssn);
  EXPECT_EQ(back.predicted[5].flux, in.predicted[5].flux);
  EXPECT_EQ(back.dailyFlux->timeTag, in.dailyFlux->timeTag);
  EXPECT_EQ(back.kIndex->kp, in.kIndex->kp);
  // The cache is what the next run reads again, byte for byte.
  EXPECT_EQ(solarCacheJson(back), solarCacheJson(in));
}

TEST(SolarCache, ADamagedCacheGivesWhatItHoldsWhole) {
  std::string fault;
  EXPECT_FALSE(readSolarCache("{\"products\":[]}", fault).has(SolarProduct::observed));
  EXPECT_EQ(fault, "not a cache of solar indices");

  SolarIndices in = fixtureIndices();
  std::string json = solarCacheJson(in);
  // A predicted number edited out of range spoils that product alone.
  const std::size_t at = json.find("\"predicted_ssn\":");
  json.replace(at, std::string_view("\"predicted_ssn\":151").size(), "\"predicted_ssn\":999");
  fault.clear();
  const SolarIndices back = readSolarCache(json, fault);
  EXPECT_NE(fault.find("predicted-solar-cycle.json: entry 1 (2026-07)"), std::string::npos) << fault;
  EXPECT_FALSE(back.has(SolarProduct::predicted));
  EXPECT_TRUE(back.has(SolarProduct::observed));
  EXPECT_TRUE(back.has(SolarProduct::kIndex));
}

}  // namespace
}  // namespace quorix
