// The hour of a prediction as the built batch tool finds it: a typed time on
// the home zone's clock, --utc as UTC, and "now" from one clock in every mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tool_runner.hpp"
#include "../support/scratch_dir.hpp"

namespace {

using quorix::test::runPredictTool;

// The text of a JSON or CSV number after `key` (the first one).
std::string fieldAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "<no " + key + ">";
  const std::size_t from = at + key.size();
  return text.substr(from, text.find_first_of(",}\n", from) - from);
}

// An environment variable for the length of a test.
class EnvironmentValue {
 public:
  EnvironmentValue(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  ~EnvironmentValue() { ::unsetenv(name_); }
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  const char* name_;
};

const std::vector<std::string> kColoradoHome = {"--home-lat", "40", "--home-lon", "105", "--lat", "51", "--lon", "0"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A home in Colorado on a machine kept in UTC: --tz names the home's zone.
TEST(TrueHour, AColoradoHomeOnAUtcMachinePredictsForTheZonesUtc) {
  const auto dir = quorix::test::scratchDir("true-hour-colorado");
  const EnvironmentValue utcMachine("TZ", "UTC");
  const auto local = runPredictTool(
      dir,
      kColoradoHome +
          std::vector<std::string>{"--tz", "America/Denver", "--date", "07-01", "--time", "12:00", "--format", "json"},
      "");
  ASSERT_EQ(local.status, 0) << local.err;
  EXPECT_EQ(fieldAfter(local.out, "\"gmt\":"), "18");  // MDT: 12:00 is 18 UTC
  EXPECT_NE(local.err.find("America/Denver"), std::string::npos) << local.err;
  // --utc of the same instant is the same prediction.
  const auto utc = runPredictTool(dir,
                                  kColoradoHome + std::vector<std::string>{"--tz", "America/Denver", "--date", "07-01",
                                                                           "--utc", "18:00", "--format", "json"},
                                  "");
  ASSERT_EQ(utc.status, 0) << utc.err;
  EXPECT_EQ(fieldAfter(utc.out, "\"fmuf\":"), fieldAfter(local.out, "\"fmuf\":"));
  EXPECT_EQ(fieldAfter(utc.out, "\"local\":"), "12");  // the home clock beside the UTC hour
  // The report's local column: 18 at 00 UTC in July.
  const auto report = runPredictTool(dir,
                                     kColoradoHome + std::vector<std::string>{"--tz", "America/Denver", "--date",
                                                                              "07-01", "--time", "12:00", "--report"},
                                     "");
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("T= 18.0 GMT=  0.0 "), std::string::npos) << report.out.substr(0, 400);
}

// A JSON request's local_time is the home's mean solar time unless it names
// its zone; then it is that zone's clock.  A zone that is none is the
// request's error line, and the run goes on.
TEST(TrueHour, AJsonRequestNamingItsZoneGivesItsClock) {
  const auto dir = quorix::test::scratchDir("true-hour-json");
  const std::string request =
      R"({"method":1,"home":{"lat":40,"lon":-105},"dx":{"lat":51,"lon":0},"month":7,"day":1,"ssn":100,)"
      R"("min_elevation":3,"power":100,"bands":[{"freq":14,"home_height":10,"home_pol":"Hor","home_gain":0,)"
      R"("dx_height":10,"dx_pol":"Hor","dx_gain":0}],)";
  const auto r = runPredictTool(
      dir, {"--json"},
      request + R"("local_time":12})" + "\n" + request + R"("local_time":12,"tz":"America/Denver"})" + "\n" + request +
          R"("local_time":12,"tz":"Mars/Base"})" + "\n" + request + R"("utc_time":18})" + "\n");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(r.out.substr(at, end - at));
  ASSERT_EQ(lines.size(), 4u) << r.out << r.err;
  EXPECT_EQ(fieldAfter(lines[0], "\"GMT\":"), "19");  // mean time: 105 W is 7 hours behind
  EXPECT_EQ(fieldAfter(lines[1], "\"GMT\":"), "18");  // MDT
  EXPECT_EQ(lines[2].rfind("{\"error\":\"field \\\"tz\\\" names no time zone", 0), 0u) << lines[2];
  EXPECT_EQ(fieldAfter(lines[3], "\"Fmuf\":"), fieldAfter(lines[1], "\"Fmuf\":"));
}

TEST(TrueHour, AnUnknownZoneIsRefusedByName) {
  const auto dir = quorix::test::scratchDir("true-hour-unknown");
  for (const std::vector<std::string>& args : {kColoradoHome + std::vector<std::string>{"--tz", "America/Atlantis"},
                                               std::vector<std::string>{"--tz=America/Atlantis", "--json"}}) {
    const auto r = runPredictTool(dir, args, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\"America/Atlantis\""), std::string::npos) << r.err;
  }
  const EnvironmentValue badZone("TZ", "America/Atlantis");
  const auto r = runPredictTool(dir, kColoradoHome, "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("\"America/Atlantis\""), std::string::npos) << r.err;
}

// With no time given, the command-line mode and the area mode take the same
// "now" (the frozen clock: 1 July 2026 14:08 UTC), whatever the zone.
TEST(TrueHour, EveryModeTakesNowFromOneClock) {
  const auto dir = quorix::test::scratchDir("true-hour-now");
  const EnvironmentValue frozen("QUORIX_TEST_NOW", "1782914880");
  for (const char* zone : {"UTC", "America/Denver", "Asia/Kathmandu"}) {
    SCOPED_TRACE(zone);
    const auto path = runPredictTool(dir, kColoradoHome + std::vector<std::string>{"--tz", zone, "--format", "json"},
                                     "");
    ASSERT_EQ(path.status, 0) << path.err;
    const auto area = runPredictTool(dir,
                                     std::vector<std::string>{"--area", "--tz", zone, "--home-lat", "40", "--home-lon",
                                                              "105", "--step", "10", "--band", "14", "--csv", "-"},
                                     "");
    ASSERT_EQ(area.status, 0) << area.err;
    EXPECT_NEAR(std::stod(fieldAfter(path.out, "\"gmt\":")), 14.0 + 8.0 / 60.0, 1e-5);
    EXPECT_EQ(area.out.substr(area.out.find('\n') + 1, 6), "14:08,") << area.out.substr(0, 200);
    EXPECT_EQ(fieldAfter(path.out, "\"date\":"), "\"07-01\"");
  }
}

}  // namespace
