// Which sunspot number "now" and "predicted" give, for which month, and
// what the titles say of it.
#include <gtest/gtest.h>

#include "solar/solar_products.hpp"
#include "solar/solar_source.hpp"
#include "solar/sunspot_choice.hpp"
#include "solar_fixtures.hpp"

namespace quorix {
namespace {

SolarIndices fixtures() {
  SolarIndices in;
  for (SolarProduct p : {SolarProduct::observed, SolarProduct::predicted}) {
    EXPECT_EQ(readProduct(p, test::solarFixture(std::string(productFileName(p))), in), "");
    in.origin(p) = ProductOrigin{"x", 0};
  }
  return in;
}

TEST(SunspotChoice, NowIsTheLatestObservedMonthlyMean) {
  std::string fault;
  const auto pick = pickSunspot(SunspotSource::now, fixtures(), {2031, 5}, fault);
  ASSERT_TRUE(pick) << fault;
  EXPECT_EQ(pick->ssn, 137.0f);
  EXPECT_EQ(pick->label, "observed in Dec 2026");
  EXPECT_EQ(sunspotTitle(pick->ssn, pick->label), "SSN 137, observed in Dec 2026");
}

TEST(SunspotChoice, PredictedIsThePredictionsMonth) {
  std::string fault;
  const auto pick = pickSunspot(SunspotSource::predicted, fixtures(), {2027, 3}, fault);
  ASSERT_TRUE(pick) << fault;
  EXPECT_EQ(pick->ssn, test::fixturePredictedSsn(2027, 3));
  EXPECT_EQ(sunspotTitle(pick->ssn, pick->label), "SSN 133, predicted for Mar 2027");

  EXPECT_FALSE(pickSunspot(SunspotSource::predicted, fixtures(), {2041, 1}, fault));
  EXPECT_EQ(fault, "the predicted solar cycle has no value for Jan 2041 (it runs from Jul 2026 to Dec 2040)");
  EXPECT_FALSE(pickSunspot(SunspotSource::predicted, SolarIndices{}, {2027, 3}, fault));
  EXPECT_EQ(fault, "the predicted solar cycle could not be had");
  EXPECT_FALSE(pickSunspot(SunspotSource::now, SolarIndices{}, {2027, 3}, fault));
  EXPECT_EQ(fault, "the observed monthly indices could not be had");
}

TEST(SunspotChoice, ADateWithoutAYearIsTheNextSuchMonth) {
  struct Case {
    YearMonth today;
    int month;
    YearMonth is;
  };
  for (const Case& c : {Case{{2027, 1}, 3, {2027, 3}}, Case{{2027, 1}, 1, {2027, 1}}, Case{{2027, 6}, 5, {2028, 5}},
                        Case{{2027, 12}, 12, {2027, 12}}, Case{{2027, 12}, 1, {2028, 1}}})
    EXPECT_EQ(predictionMonth(c.today, c.month), c.is) << c.today.year << "-" << c.today.month << " " << c.month;
  EXPECT_EQ(monthAt(1799056800), (YearMonth{2027, 1}));
}

TEST(SunspotChoice, NamesAndTitles) {
  EXPECT_EQ(sunspotSourceNamed("now"), SunspotSource::now);
  EXPECT_EQ(sunspotSourceNamed("predicted"), SunspotSource::predicted);
  EXPECT_EQ(sunspotSourceNamed("Now"), std::nullopt);
  EXPECT_EQ(sunspotTitle(100, ""), "SSN 100");
}

TEST(SolarSource, EachProductByItsFileNameBeneathTheBase) {
  EXPECT_EQ(productAddress(std::nullopt, SolarProduct::predicted),
            "https://services.swpc.noaa.gov/json/solar-cycle/predicted-solar-cycle.json");
  EXPECT_EQ(productAddress("http://127.0.0.1:8000/mirror/", SolarProduct::kIndex),
            "http://127.0.0.1:8000/mirror/planetary_k_index_1m.json");
  EXPECT_EQ(productAddress("/srv/sun", SolarProduct::dailyFlux), "/srv/sun/f107_cm_flux.json");
  EXPECT_EQ(solarSourceProblem("https://example.org/json"), "");
  EXPECT_EQ(solarSourceProblem("file:///srv/sun"), "");
  EXPECT_EQ(solarSourceProblem(test::solarFixtures().string()), "");
  EXPECT_EQ(solarSourceProblem("ftp://example.org/"),
            "\"ftp://example.org/\" is not an http://, https:// or file:// address");
  EXPECT_EQ(solarSourceProblem("http://"), "\"http://\" names no server or folder");
  EXPECT_NE(solarSourceProblem("/no/such/folder").find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace quorix
