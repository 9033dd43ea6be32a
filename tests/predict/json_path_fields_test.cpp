// The JSON mode's path fields (range, bearing, locators), grid locators in
// requests, and the exit status of a run with error lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "reports/path_header.hpp"
#include "tool_runner.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class JsonPathFields : public testing::Test {
 protected:
  // Google Test builds a new fixture object for each test, so this runs before every one and no
  // test meets files another has left.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorix-json-path-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));  // several build trees run these tests at once
    // A process id can come round again, so a folder left by an interrupted run is cleared first;
    // remove_all takes a missing folder as no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // dump() without an indent writes no line breaks, so each request is exactly one input line.
  // `extra` goes in raw after them and must bring its own line end; it is for text that dump()
  // would not produce. The answers come back without their line ends, in output order, and the
  // exit status through `status`.
  std::vector<std::string> run(const std::vector<json>& requests, int& status, const std::string& extra = "") {
    std::string input;
    for (const json& r : requests) input += r.dump() + "\n";
    input += extra;
    const test::ToolOutput o = test::runPredictTool(dir_, {"--json"}, input);
    status = o.status;
    std::vector<std::string> lines;
    std::istringstream out(o.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
};

json request(json home, json dx, bool longPath = false) {
  const json band = {{"freq", 14},      {"home_height", 10}, {"home_pol", "Hor"}, {"home_gain", 0},
                     {"dx_height", 10}, {"dx_pol", "Hor"},   {"dx_gain", 0}};
  // json::array makes the one band a list of one element whatever the compiler; a bare brace
  // around a single json value may be taken as a copy of it.
  return json{{"method", 2},     {"home", home},         {"dx", dx},         {"long_path", longPath},
              {"month", 3},      {"day", 21},            {"local_time", 7},  {"ssn", 100},
              {"min_elevation", 3}, {"power", 100},      {"sea", "sea"},     {"bands", json::array({band})}};
}

const json kHome = {{"lat", 40}, {"lon", -75}};
const json kDx = {{"lat", 51}, {"lon", 0}};

TEST_F(JsonPathFields, ResultsCarryThePathsRangeBearingAndLocators) {
  int status = -1;
  const auto lines = run({request(kHome, kDx), request(kHome, kDx, true)}, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 2u);
  for (bool longPath : {false, true}) {
    const json r = json::parse(lines[longPath ? 1 : 0]);
    // The values the text summary prints, to the last bit.
    const PathHeader h = makePathHeader({40.0f, -75.0f}, Candidate{"", "", 51.0f, 0.0f}, longPath);
    // The text is parsed as a double and narrowed to float, so equality holds only if enough
    // digits were written to bring the same float back.
    EXPECT_EQ(r["range_km"].get<float>(), h.rangeKm) << longPath;
    EXPECT_EQ(r["range_nm"].get<float>(), h.rangeKm / 1.85f);
    EXPECT_EQ(r["azimuth"].get<float>(), h.azimuth);
    // Worked from 75 W: -75 + 180 = 105, five fields of 20 degrees (F), two squares of 2 degrees,
    // then 1 degree or 12 subsquares (m). From 40 N: 130 gives N, 0 and a.
    EXPECT_EQ(r["home_grid"], "FN20ma");
    EXPECT_EQ(r["dx_grid"], "JO01aa");
  }
  const json shortPath = json::parse(lines[0]);
  const json longPath = json::parse(lines[1]);
  EXPECT_EQ(rangeLineText(shortPath["range_km"].get<float>()), "Range= 5706km, 3084nm");
  // The long path leaves in the opposite direction. fmod wraps the sum, so 200 would give 20, and
  // the tolerance covers float rounding.
  EXPECT_NEAR(std::fmod(shortPath["azimuth"].get<double>() + 180.0, 360.0), longPath["azimuth"].get<double>(), 1e-3);
}

TEST_F(JsonPathFields, AGridStandsInPlaceOfLatitudeAndLongitude) {
  // FN20 is 40.5 N 75 W, JO01 51.5 N 1 E: centres the numbers hold exactly.
  const json byGrid = request({{"grid", "fn20"}}, {{"grid", "JO01"}});
  const json byDegrees = request({{"lat", 40.5}, {"lon", -75}}, {{"lat", 51.5}, {"lon", 1}});
  // An escaped text takes the general parser's road.
  std::string escaped = byGrid.dump();
  escaped.replace(escaped.find("\"fn20\""), 6, "\"\\u0066n20\"");
  int status = -1;
  const auto lines = run({byGrid, byDegrees}, status, escaped + "\n");
  ASSERT_EQ(status, 0);
  ASSERT_EQ(lines.size(), 3u);
  // Whole lines are compared, so no field of the answer may depend on how the position was given.
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(lines[2], lines[1]);
  EXPECT_EQ(json::parse(lines[0])["home_grid"], "FN20mm");
}

TEST_F(JsonPathFields, BadGridsAreErrorLinesAndTheRunFails) {
  struct Case {
    json dx;
    const char* errorPart;
  };
  // The locators fail on range: a first letter goes no further than R, a subsquare letter no
  // further than X.
  const Case cases[] = {
      {{{"grid", "SA"}}, "field \"grid\" of \"dx\" must be a grid locator"},
      {{{"grid", "FN31py"}}, "must be a grid locator"},
      {{{"grid", "FN31"}, {"lat", 41}}, "in place of \"lat\" and \"lon\""},
      {{{"grid", 31}}, "field \"grid\" of \"dx\" must be a text"},
  };
  std::vector<json> requests;
  for (const Case& c : cases) requests.push_back(request(kHome, c.dx));
  requests.push_back(request(kHome, kDx));  // a good line after them is still answered
  int status = -1;
  const auto lines = run(requests, status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(lines.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json r = json::parse(lines[i]);
    ASSERT_TRUE(r.contains("error")) << lines[i];
    EXPECT_NE(r["error"].get<std::string>().find(cases[i].errorPart), std::string::npos) << r["error"];
    EXPECT_EQ(r["line"], i + 1);
  }
  EXPECT_FALSE(json::parse(lines.back()).contains("error"));
}

}  // namespace
}  // namespace quorix
