#include <gtest/gtest.h>

#include <string>

#include "core/maidenhead.hpp"

namespace quorix {
namespace {

constexpr double kClose = 1e-9;

TEST(Maidenhead, LocatorsGiveTheCentreOfTheirSquare) {
  struct Case {
    const char* locator;
    double lat, lon;  // centre, east-positive
    double height, width;
  };
  const Case cases[] = {
      {"FN31pr", 41.0 + 42.5 / 60 + 1.25 / 60, -74.0 + 75.0 / 60 + 2.5 / 60, 2.5 / 60, 5.0 / 60},
      {"fn31PR", 41.0 + 43.75 / 60, -72.75 + 2.5 / 60, 2.5 / 60, 5.0 / 60},  // either case
      {"JO01", 51.5, 1.0, 1.0, 2.0},
      {"IO91wm", 51.5 + 1.25 / 60, -2.0 + 110.0 / 60 + 2.5 / 60, 2.5 / 60, 5.0 / 60},
      {"QF56od", -34.0 + 7.5 / 60 + 1.25 / 60, 150.0 + 70.0 / 60 + 2.5 / 60, 2.5 / 60, 5.0 / 60},
      {"JN58td48", 48.0 + 7.5 / 60 + 8 * 15.0 / 3600 + 7.5 / 3600, 10.0 + 95.0 / 60 + 4 * 30.0 / 3600 + 15.0 / 3600,
       15.0 / 3600, 30.0 / 3600},
      {"AA", -85.0, -170.0, 10.0, 20.0},              // south-west corner field
      {"RR", 85.0, 170.0, 10.0, 20.0},                // north-east corner field
      {"AA00aa", -90.0 + 1.25 / 60, -180.0 + 2.5 / 60, 2.5 / 60, 5.0 / 60},
      {"RR99xx99", 90.0 - 7.5 / 3600, 180.0 - 15.0 / 3600, 15.0 / 3600, 30.0 / 3600},
  };
  for (const Case& c : cases) {
    const auto sq = locatorSquare(c.locator);
    ASSERT_TRUE(sq) << c.locator;
    EXPECT_NEAR(sq->centreLat(), c.lat, kClose) << c.locator;
    EXPECT_NEAR(sq->centreLon(), c.lon, kClose) << c.locator;
    EXPECT_NEAR(sq->height, c.height, kClose) << c.locator;
    EXPECT_NEAR(sq->width, c.width, kClose) << c.locator;
    // The centre lies in its own square, at every length.
    const std::string canonical = *canonicalLocator(c.locator);
    EXPECT_EQ(locatorOf(sq->centreLat(), sq->centreLon(), static_cast<int>(canonical.size())), canonical);
  }
}

TEST(Maidenhead, PositionsGiveTheirLocator) {
  struct Case {
    double lat, lon;
    int characters;
    const char* locator;
  };
  const Case cases[] = {
      {41.714775, -72.727260, 6, "FN31pr"},  // Newington, Connecticut
      {51.4769, -0.0005, 6, "IO91xl"},       // Greenwich, just west of the meridian
      {51.4769, 0.0005, 6, "JO01al"},        // and just east of it
      {-33.8688, 151.2093, 6, "QF56od"},     // Sydney
      {48.1374, 11.5755, 8, "JN58sd92"},     // Munich
      {51.5, 1.0, 4, "JO01"},
      {40.0, -76.0, 6, "FN20aa"},            // a corner belongs to the square north-east of it
      {40.0, -75.0, 6, "FN20ma"},
      {41.7, -72.7, 2, "FN"},
      {-90.0, -180.0, 6, "AA00aa"},
      {90.0, 179.9999, 6, "RR99xx"},         // the pole in the top row
      {90.0, 180.0, 6, "AR09ax"},            // 180 east is 180 west
      {10.0, 540.0, 4, "AK00"},              // longitudes taken modulo 360
      {51.5, 1.0, 5, "JO01mm"},              // an odd length gives 6
      // Beyond the globe (found by the batch-line fuzzer: a latitude of 7e32
      // was converted to an int): the nearest edge, never undefined.
      {7.7e32, 0.0, 4, "JR09"},
      {-1e300, 0.0, 4, "JA00"},
      {10.0, 1e300 * 1e10, 4, "AK00"},       // an infinite longitude
  };
  for (const Case& c : cases) EXPECT_EQ(locatorOf(c.lat, c.lon, c.characters), c.locator) << c.lat << " " << c.lon;
}

TEST(Maidenhead, RefusesTextThatIsNoLocator) {
  for (const char* bad : {"", "F", "FN3", "FN31p", "FN31pr1", "SA", "AS", "FN3A", "F131", "FN31py", "FN31yp",
                          "FN31pr0a", "FN31prA0", " FN31", "FN31 ", "FN-1", "FN31pr123", "1234"}) {
    EXPECT_FALSE(locatorSquare(bad)) << '"' << bad << '"';
    EXPECT_FALSE(canonicalLocator(bad)) << '"' << bad << '"';
  }
  EXPECT_EQ(*canonicalLocator("jo01"), "JO01");
  EXPECT_EQ(*canonicalLocator("qf56OD12"), "QF56od12");
}

}  // namespace
}  // namespace quorix
