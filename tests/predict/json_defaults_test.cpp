// JSON requests against the settings in force: a missing field takes its
// value from the defaults file and the options over it, as the command-line
// mode takes it; every unknown field and wrong kind is named at once; the
// values are kept to the options menu's limits; a bad sea/land source is
// one request's error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_dir.hpp"
#include "tool_runner.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json band(float freq) {
  return {{"freq", freq},    {"home_height", 10}, {"home_pol", "Hor"}, {"home_gain", 0},
          {"dx_height", 10}, {"dx_pol", "Hor"},   {"dx_gain", 0}};
}

json complete() {
  return {{"method", 2},
          {"home", {{"lat", 40}, {"lon", -75}}},
          {"dx", {{"lat", 51}, {"lon", 0}}},
          {"long_path", false},
          {"month", 3},
          {"day", 21},
          {"local_time", 7},
          {"ssn", 100},
          {"min_elevation", 3},
          {"power", 250},
          {"sea", "sea"},
          {"bands", json::array({band(7), band(14), band(21)})}};
}

class JsonDefaults : public testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> lines(const std::vector<std::string>& args, const std::string& input,
                                 int* status = nullptr) {
    const test::ToolOutput o = test::runPredictTool(dir_, args, input);
    if (status != nullptr) *status = o.status;
    err_ = o.err;
    std::vector<std::string> out;
    std::istringstream in(o.out);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  fs::path dir_ = test::scratchDir("json-defaults");
  std::string err_;
};

const std::vector<std::string> kSettings = {"--json", "--home-lat", "40",   "--home-lon", "75", "--ssn",
                                            "100",    "--power",    "250",  "--method",   "2",  "--min-elevation",
                                            "3",      "--band",     "7",    "--band",     "14", "--band",
                                            "21",     "--date",     "03-21"};

TEST_F(JsonDefaults, MissingFieldsTakeTheSettingsInForce) {
  json bare = {{"dx", {{"lat", 51}, {"lon", 0}}}, {"local_time", 7}, {"sea", "sea"}};
  json oneBand = bare;
  oneBand["bands"] = json::array({{{"freq", 14}}});  // its antennas the table row's
  json completeOne = complete();
  completeOne["bands"] = json::array({band(14)});
  json atUtc = bare;
  atUtc.erase("local_time");
  json completeUtc = complete();
  completeUtc.erase("local_time");
  completeUtc["utc_time"] = 12;
  std::vector<std::string> utcArgs = kSettings;
  utcArgs.insert(utcArgs.end(), {"--utc", "12"});

  int status = -1;
  const auto answers = lines(
      kSettings, complete().dump() + "\n" + bare.dump() + "\n" + completeOne.dump() + "\n" + oneBand.dump() + "\n",
      &status);
  ASSERT_EQ(status, 0) << err_;
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_TRUE(json::parse(answers[0]).contains("hops")) << answers[0];
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(answers[3], answers[2]);
  const auto utc = lines(utcArgs, completeUtc.dump() + "\n" + atUtc.dump() + "\n", &status);
  ASSERT_EQ(status, 0) << err_;
  ASSERT_EQ(utc.size(), 2u);
  EXPECT_EQ(utc[1], utc[0]);
  EXPECT_EQ(json::parse(utc[1])["GMT"].get<float>(), 12.0f);
}

TEST_F(JsonDefaults, WithoutSettingsAMissingFieldSaysWhy) {
  std::ofstream(dir_ / "QUORIX.DEF") << "";  // the operator's folder, its file unusable
  json noPower = complete();
  noPower.erase("power");
  int status = -1;
  const auto answers = lines({"--json"}, noPower.dump() + "\n" + complete().dump() + "\n", &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].find("missing field \\\"power\\\" (QUORIX.DEF"), std::string::npos) << answers[0];
  EXPECT_TRUE(json::parse(answers[1]).contains("hops"));
  // A --def that cannot be used ends the run before any request.
  lines({"--json", "--def", "none.def"}, complete().dump() + "\n", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err_.find("cannot open"), std::string::npos) << err_;
  lines({"--json", "--summary"}, "", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(
      err_.find("--json takes no other options than --threads, --def, --date, the settings and the signal options"),
      std::string::npos)
      << err_;
}

TEST_F(JsonDefaults, EveryUnknownFieldAndWrongKindIsNamedAtOnce) {
  json r = complete();
  r["padding"] = 1;
  r["month"] = "March";
  r["home"] = {{"lat", "forty"}, {"lon", -75}, {"alt", 1600}};
  r["bands"][1]["home_pol"] = 0;
  r["bands"][2]["colour"] = "red";
  // The general parser's road (an escaped text) gives the same line.
  std::string escaped = r.dump();
  escaped.replace(escaped.find("\"sea\":\"sea\""), 11, "\"sea\":\"\\u0073ea\"");
  const auto answers = lines({"--json"}, r.dump() + "\n" + escaped + "\n");
  ASSERT_EQ(answers.size(), 2u);
  const std::string error = json::parse(answers[0]).value("error", "");
  for (const char* part : {"unknown field \"alt\" of \"home\"", "unknown field \"colour\" of band 3",
                           "unknown field \"padding\"", "field \"month\" must be a number",
                           "field \"lat\" of \"home\" must be a number", "field \"home_pol\" of band 2 must be a text"})
    EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
  EXPECT_EQ(json::parse(answers[1]).value("error", ""), error);
}

TEST_F(JsonDefaults, ValuesAreKeptToTheMenuLimits) {
  struct Case {
    const char* key;
    json value;
    const char* words;
  };
  const Case cases[] = {
      {"min_elevation", 95, "\"min_elevation\" must be from 0 to 89.9"},
      {"min_elevation", -1, "\"min_elevation\" must be from 0 to 89.9"},
      {"min_elevation", 89.9, ""},
      {"method", 7, "\"method\" must be 1, -1, 2 or -2"},
      {"method", 0, "\"method\" must be 1, -1, 2 or -2"},
      {"method", 1.5, "\"method\" must be a whole number"},
      {"power", -5, "\"power\" must be above 0 W"},
      {"extra_hops", 32700, "\"extra_hops\" must be from 0 to 100"},
      {"extra_hops", -1, "\"extra_hops\" must be from 0 to 100"},
      {"extra_hops", 100, ""},
      {"home_pol", "Xyz", "\"home_pol\" of band 1 must be Hor or Ver"},
      {"dx_pol", "", "\"dx_pol\" of band 1 must be Hor or Ver"},
      {"dx_pol", "ver", ""},
      {"freq", 1, "\"freq\" of band 1 must be above 1"},
      {"dx", {{"lat", 40}, {"lon", -75}}, "\"home\" and \"dx\" are one place"},
  };
  std::string input;
  for (const Case& c : cases) {
    json r = complete();
    if (std::string(c.key).find("pol") != std::string::npos || std::string(c.key) == "freq")
      r["bands"][0][c.key] = c.value;
    else r[c.key] = c.value;
    input += r.dump() + "\n";
  }
  const auto answers = lines({"--json"}, input);
  ASSERT_EQ(answers.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json j = json::parse(answers[i]);
    if (*cases[i].words == '\0') {
      EXPECT_FALSE(j.contains("error")) << cases[i].key << ": " << answers[i].substr(0, 200);
      continue;
    }
    EXPECT_NE(j.value("error", "").find(cases[i].words), std::string::npos) << cases[i].key << ": " << answers[i];
  }
}

TEST_F(JsonDefaults, ABadSeaSourceIsThatRequestsErrorLine) {
  std::string input;
  for (const char* sea : {"", "/etc/passwd", "no-such-grid.dat", "sea"}) {
    json r = complete();
    r["sea"] = sea;
    input += r.dump() + "\n";
  }
  int status = -1;
  const auto answers = lines({"--json"}, input, &status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(answers.size(), 4u) << err_;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(json::parse(answers[i]).contains("error")) << answers[i];
  EXPECT_TRUE(json::parse(answers[3]).contains("hops")) << answers[3];
}

// --mode, --noise, --required-snr and --bandwidth are the values of the
// signal fields a request does not name, judged together with those it
// names as the options are: each answer is the one for the request with
// the fields spelled out.
TEST_F(JsonDefaults, SignalOptionsAreTheDefaultsOfTheFieldsARequestLeavesOut) {
  struct Case {
    json own;      // the request's signal fields
    json spelled;  // what it is answered as under --mode ft8 --noise rural
  };
  const Case cases[] = {
      {json::object(), {{"mode", "ft8"}, {"noise", "rural"}}},
      {{{"mode", "cw"}}, {{"mode", "cw"}, {"noise", "rural"}}},
      {{{"noise", "quiet"}}, {{"mode", "ft8"}, {"noise", "quiet"}}},
      {{{"noise", 150}, {"required_snr", -30}}, {{"mode", "ft8"}, {"noise", 150}, {"required_snr", -30}}},
      {{{"bandwidth", 0}}, json::object()},  // with ft8's figures a bandwidth of 0 is still refused
  };
  std::string given, spelled;
  for (const Case& c : cases) {
    json a = complete(), b = complete();
    a.update(c.own);
    b.update(c.spelled);
    given += a.dump() + "\n";
    spelled += b.dump() + "\n";
  }
  int status = -1;
  const auto answers = lines({"--json", "--mode", "ft8", "--noise", "rural"}, given, &status);
  EXPECT_EQ(status, 1);  // the last request's error line
  const auto expected = lines({"--json"}, spelled);
  ASSERT_EQ(answers.size(), std::size(cases));
  ASSERT_EQ(expected.size(), std::size(cases));
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
    EXPECT_EQ(answers[i], expected[i]) << i;
    EXPECT_NE(answers[i].find("\"snr\""), std::string::npos) << answers[i];
  }
  EXPECT_NE(answers.back().find("above 0"), std::string::npos) << answers.back();

  // Bad values end the run before any request, as in the other modes.
  const std::vector<std::string> bad[] = {{"--mode", "psk31"},
                                          {"--noise", "suburban"},
                                          {"--mode", "ssb", "--bandwidth", "0"},
                                          {"--mode", "cw", "--required-snr", "x"},
                                          {"--required-snr", "3"}};
  const char* const says[] = {"wspr|ft8|ft4|rtty|cw|ssb|am", "city, residential, rural, quiet", "above 0",
                              "finite number", "go together"};
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    std::vector<std::string> args = {"--json"};
    args.insert(args.end(), bad[i].begin(), bad[i].end());
    EXPECT_TRUE(lines(args, complete().dump() + "\n", &status).empty()) << says[i];
    EXPECT_EQ(status, 2) << says[i];
    EXPECT_NE(err_.find(says[i]), std::string::npos) << err_;
  }
}

}  // namespace
}  // namespace quorix
