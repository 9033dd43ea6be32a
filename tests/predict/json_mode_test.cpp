// The batch tool as its users run it: requests on standard input, result
// lines on standard output.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <random>
#include <regex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "../engine/engine_test_support.hpp"
#include "tool_runner.hpp"
#include "../support/scratch_dir.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ToolRun {
  int status = -1;
  std::vector<std::string> lines;
  std::string err;
};

class PredictTool : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: other builds may run the same test at the same time.
    dir_ = test::scratchDir("predict");
  }
  void TearDown() override { fs::remove_all(dir_); }

  ToolRun run(const std::string& input) {
    const test::ToolOutput o = test::runPredictTool(dir_, {"--json"}, input);
    ToolRun r;
    r.status = o.status;
    std::istringstream out(o.out);
    for (std::string line; std::getline(out, line);) r.lines.push_back(line);
    r.err = o.err;
    return r;
  }

  fs::path dir_;
};

json workedRequest() {
  json band = {{"freq", 14},    {"home_height", 10}, {"home_pol", "Hor"}, {"home_gain", 0},
               {"dx_height", 10}, {"dx_pol", "Hor"},   {"dx_gain", 0}};
  json b7 = band, b21 = band;
  b7["freq"] = 7;
  b21["freq"] = 21;
  return json{{"method", 2},         {"home", {{"lat", 40}, {"lon", -75}}},
              {"dx", {{"lat", 51}, {"lon", 0}}}, {"long_path", false},
              {"month", 3},          {"day", 21},
              {"local_time", 7},     {"ssn", 100},
              {"min_elevation", 3},  {"power", 100},
              {"sea", "sea"},        {"bands", json::array({b7, band, b21})}};
}

TEST_F(PredictTool, ResultLineHoldsTheEnginesValuesExactly) {
  const ToolRun r = run(workedRequest().dump() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  const json out = json::parse(r.lines[0]);

  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  const auto rows = test::bandTable(std::array<float, 3>{7, 14, 21});
  const PredictResult expected =
      engine.predictPath(test::workedExampleRequest(2), test::settingsFor(rows, 3, &sea), signals);
  ASSERT_EQ(expected.status, PredictStatus::ok);

  EXPECT_EQ(out["hops"].get<int>(), 2);
  // Every number reads back as the very single the engine stored.
  EXPECT_EQ(out["Fmuf"].get<float>(), expected.prediction.Fmuf);
  EXPECT_EQ(out["Fluf"].get<float>(), expected.prediction.Fluf);
  EXPECT_EQ(out["FEcof"].get<float>(), expected.prediction.FEcof);
  EXPECT_EQ(out["GMT"].get<float>(), 12.0f);
  EXPECT_EQ(out["ELEV"].get<float>(), expected.prediction.ELEV);
  ASSERT_EQ(out["bands"].size(), 3u);
  for (std::size_t b = 0; b < 3; ++b) {
    const json& band = out["bands"][b];
    EXPECT_EQ(band["freq"].get<float>(), rows[b].frequency);
    EXPECT_EQ(band["Ltx"].get<float>(), signals[b].Ltx);
    EXPECT_EQ(band["Lrx"].get<float>(), signals[b].Lrx);
    EXPECT_EQ(band["Lref"].get<float>(), signals[b].Lref);
    EXPECT_EQ(band["Labs"].get<float>(), signals[b].Labs);
    EXPECT_EQ(band["Prcv"].get<float>(), signals[b].Prcv);
  }
  EXPECT_NEAR(out["bands"][1]["Prcv"].get<double>(), 2.6, 0.05);
  EXPECT_FALSE(out.contains("dump"));
}

TEST_F(PredictTool, BadLinesAreAnsweredAndTheRunGoesOn) {
  json noPower = workedRequest();
  noPower.erase("power");
  json zeroPower = workedRequest();
  zeroPower["power"] = 0;
  json elevenBands = workedRequest();
  for (int i = 0; i < 8; ++i) elevenBands["bands"].push_back(elevenBands["bands"][0]);
  json textMonth = workedRequest();
  textMonth["month"] = "March";
  json halfHop = workedRequest();
  halfHop["extra_hops"] = 0.5;
  // Escaped text takes the general parser's road to the same answer.
  std::string escaped = workedRequest().dump();
  escaped.replace(escaped.find("\"sea\":\"sea\""), 11, "\"sea\":\"\\u0073ea\"");

  const std::string input = workedRequest().dump() + "\n" + "{\"method\": 2,\n" + "\n" + noPower.dump() + "\n" +
                            zeroPower.dump() + "\n" + elevenBands.dump() + "\n" + textMonth.dump() + "\n" +
                            halfHop.dump() + "\n" + "[1, 2]\n" + escaped + "\n";
  const ToolRun r = run(input);
  ASSERT_EQ(r.status, 1) << r.err;  // every line answered, some with an error line
  // The blank line 3 gets no answer; every other line gets one, in order.
  ASSERT_EQ(r.lines.size(), 9u);
  struct Expect {
    std::size_t index;
    long line;
    const char* words;
  };
  const Expect errors[] = {{1, 2, "malformed JSON"}, {3, 5, "above 0 W"},      {4, 6, "at most 10"},
                           {5, 7, "\"month\""},      {6, 8, "\"extra_hops\""}, {7, 9, "JSON object"}};
  for (const Expect& e : errors) {
    const json j = json::parse(r.lines[e.index]);
    ASSERT_TRUE(j.contains("error")) << r.lines[e.index];
    EXPECT_EQ(j["line"].get<long>(), e.line);
    EXPECT_NE(j["error"].get<std::string>().find(e.words), std::string::npos) << j["error"];
  }
  EXPECT_EQ(r.lines[0], r.lines[8]);
  // A missing power is the defaults file's (the shipped file's 100 W, as the request's).
  EXPECT_EQ(r.lines[0], r.lines[2]);
}

// Lines a careless script or a damaged file sends: every line is still
// answered with JSON a reader accepts (no inf or nan, no stray bytes), a
// frequency beyond the band table's and a local time no loop could bring
// into 0..24 one day at a time are error lines, and neither deep nesting
// nor bad bytes end the run.
TEST_F(PredictTool, ExtremeValuesAreAnsweredWithReadableJson) {
  json hugeFreq = workedRequest();
  hugeFreq["bands"][0]["freq"] = 1e38;  // the reflection loss would come out infinite
  json earlyTime = workedRequest();
  earlyTime["local_time"] = -9.223372036854775808e18;
  json lateTime = workedRequest();
  lateTime["local_time"] = 9.223372036854775808e18;
  json longLine = workedRequest();
  longLine["padding"] = std::string(1 << 20, 'y');
  // Nested beyond any request, and far enough to overflow a recursive copy.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  json deepBand = workedRequest();
  deepBand["bands"][0]["home_pol"] = json::parse(std::string(70, '[') + std::string(70, ']'));
  const std::string input = hugeFreq.dump() + "\n" + earlyTime.dump() + "\n" + lateTime.dump() + "\n" +
                            longLine.dump() + "\n" + "\"" + std::string(1 << 20, 'x') + "\"\n" + deep + "\n" +
                            deepBand.dump() + "\n" + "{\"method\": \xff\xfe}\n" + "\xc3{}\n" +
                            workedRequest().dump() + "\n";
  const ToolRun r = run(input);
  ASSERT_EQ(r.status, 1) << r.err;  // the lines that cannot be answered are error lines
  ASSERT_EQ(r.lines.size(), 10u) << r.err;
  std::vector<json> out;
  for (const std::string& line : r.lines) {
    ASSERT_TRUE(json::accept(line)) << line.substr(0, 300);
    out.push_back(json::parse(line));
  }
  ASSERT_TRUE(out[0].contains("error")) << r.lines[0];
  EXPECT_NE(out[0]["error"].get<std::string>().find("\"freq\" of band 1 must be at most 100"), std::string::npos);
  for (std::size_t i = 1; i <= 2; ++i) {
    ASSERT_TRUE(out[i].contains("error")) << r.lines[i];
    EXPECT_NE(out[i]["error"].get<std::string>().find("\"local_time\" must be from 0 to 24"), std::string::npos)
        << r.lines[i];
  }
  // An unknown field is named (a field of another version is no silent default).
  EXPECT_NE(out[3].value("error", "").find("unknown field \"padding\""), std::string::npos)
      << r.lines[3].substr(0, 300);
  EXPECT_EQ(out[4]["line"].get<long>(), 5);
  for (std::size_t i = 5; i <= 6; ++i) {
    EXPECT_NE(out[i]["error"].get<std::string>().find("nested"), std::string::npos) << r.lines[i];
    EXPECT_EQ(out[i]["line"].get<std::size_t>(), i + 1);
  }
  // Bytes that are not UTF-8: the parser's message quotes them.
  for (std::size_t i = 7; i <= 8; ++i) {
    EXPECT_NE(out[i]["error"].get<std::string>().find("malformed JSON"), std::string::npos) << r.lines[i];
    EXPECT_EQ(out[i]["line"].get<std::size_t>(), i + 1);
  }
  EXPECT_FALSE(out[9].contains("error")) << "the run goes on after the bad lines";
}

// Every line is answered as a new engine would answer it, whatever came
// before (the lines may be answered on any worker): the second request
// (one hop, no bounce) prints a new engine's sea flag, not the one the
// first request's bounce left, and reads as it does alone.
TEST_F(PredictTool, EveryLineIsANewEnginesPrediction) {
  json oneHop = workedRequest();
  oneHop["dx"] = {{"lat", 45}, {"lon", -70}};
  oneHop["diagnostic"] = true;
  oneHop["bands"] = json::array({oneHop["bands"][1]});
  const ToolRun r = run(workedRequest().dump() + "\n" + oneHop.dump() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  const std::string dump = json::parse(r.lines[1])["dump"].get<std::string>();
  EXPECT_EQ(dump.rfind("KHOP =   1 GMT=  12", 0), 0u) << dump;
  EXPECT_NE(dump.find("    0\r\n\r\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("KHOP =   2"), std::string::npos);
  const ToolRun alone = run(oneHop.dump() + "\n");
  ASSERT_EQ(alone.lines.size(), 1u);
  EXPECT_EQ(alone.lines[0], r.lines[1]);
}

TEST_F(PredictTool, SeaMapFileFromTheCurrentDirectory) {
  json fromFile = workedRequest();
  fromFile.erase("sea");
  // The operator's own folder (it holds a defaults file), without the grid.
  std::ofstream(dir_ / "QUORIX.DEF") << "";
  // Without the file: an error line for that request, status 1, and the run goes on.
  const ToolRun missing = run(workedRequest().dump() + "\n" + fromFile.dump() + "\n" + workedRequest().dump() + "\n");
  EXPECT_EQ(missing.status, 1);
  ASSERT_EQ(missing.lines.size(), 3u);
  EXPECT_NE(missing.lines[1].find("SEA-MAP.DAT"), std::string::npos) << missing.lines[1];
  EXPECT_EQ(missing.lines[0], missing.lines[2]);

  // A grid that is all sea answers as the constant "sea" does.
  std::string file = {'\xFD', '\0', '\0', '\0', '\0', '\xC4', '\x24'};
  file += std::string(9412, '\0');
  for (std::size_t i = 7; i < file.size(); i += 2) {
    file[i] = '\xFF';
    file[i + 1] = '\x7F';
  }
  std::ofstream(dir_ / "SEA-MAP.DAT", std::ios::binary) << file;
  const ToolRun present = run(workedRequest().dump() + "\n" + fromFile.dump() + "\n");
  ASSERT_EQ(present.status, 0) << present.err;
  ASSERT_EQ(present.lines.size(), 2u);
  EXPECT_EQ(present.lines[0], present.lines[1]);

  // A file that is no grid at all.
  std::ofstream(dir_ / "SEA-MAP.DAT", std::ios::binary | std::ios::trunc) << "not a grid";
  const ToolRun broken = run(fromFile.dump() + "\n");
  EXPECT_EQ(broken.status, 1);
  ASSERT_EQ(broken.lines.size(), 1u);
  EXPECT_NE(broken.lines[0].find("not a sea/land grid"), std::string::npos) << broken.lines[0];
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// A random circuit of the kind the batch tool is fed: any two places, any
// method, month and sunspot number, one to ten bands; some with the dump.
json randomCircuit(std::mt19937& rng) {
  std::uniform_real_distribution<double> lat(-85, 85), lon(-180, 180), u(0, 1);
  std::uniform_int_distribution<int> month(1, 12), bandCount(1, kBandRows);
  const int methods[] = {1, 2, -1, -2};
  json bands = json::array();
  const int n = bandCount(rng);
  for (int b = 0; b < n; ++b) {
    bands.push_back({{"freq", 1.8 + 28 * u(rng)}, {"home_height", 20 * u(rng)}, {"home_pol", u(rng) < 0.5 ? "Hor" : "Vert"},
                     {"home_gain", 6 * u(rng)}, {"dx_height", 20 * u(rng)}, {"dx_pol", u(rng) < 0.5 ? "Hor" : "Vert"},
                     {"dx_gain", 0}});
  }
  return json{{"method", methods[rng() % 4]}, {"home", {{"lat", lat(rng)}, {"lon", lon(rng)}}},
              {"dx", {{"lat", lat(rng)}, {"lon", lon(rng)}}}, {"long_path", u(rng) < 0.2},
              {"month", month(rng)}, {"day", 1 + static_cast<int>(27 * u(rng))}, {"ssn", 200 * u(rng)},
              {"min_elevation", 3}, {"power", 100}, {"sea", u(rng) < 0.5 ? "sea" : "land"},
              {"diagnostic", u(rng) < 0.3}, {"bands", bands}};
}

// A single-hour result line's parts, as written: the hops and path fields,
// the hour's path values, the elevation, each band's fields and the dump.
struct ResultParts {
  std::string circuit;  // "2,\"range_km\":...,\"dx_grid\":\"..\""
  std::string hour;     // "\"Fmuf\":...,\"GMT\":..."
  std::string elev;
  std::vector<std::string> bandCircuit;  // "\"freq\":..,\"Ltx\":..,\"Lrx\":.."
  std::vector<std::string> bandHour;     // "\"Lref\":..,\"Labs\":..,\"Prcv\":.."
  std::string dump;                      // ",\"dump\":\"...\"" or empty
};
ResultParts resultParts(const std::string& line) {
  ResultParts p;
  const std::size_t fmuf = line.find(",\"Fmuf\":"), elev = line.find(",\"ELEV\":"), bands = line.find(",\"bands\":[");
  p.circuit = line.substr(8, fmuf - 8);  // after {"hops":
  p.hour = line.substr(fmuf + 1, elev - fmuf - 1);
  p.elev = line.substr(elev + 8, bands - elev - 8);
  const std::size_t bandsEnd = line.find(']', bands);
  static const std::regex band(R"(\{("freq":[^,]+,"Ltx":[^,]+,"Lrx":[^,]+),("Lref":[^}]+)\})");
  const std::string list = line.substr(bands, bandsEnd - bands);
  for (std::sregex_iterator m(list.begin(), list.end(), band), end; m != end; ++m) {
    p.bandCircuit.push_back((*m)[1]);
    p.bandHour.push_back((*m)[2]);
  }
  p.dump = line.substr(bandsEnd + 1, line.size() - bandsEnd - 2);
  return p;
}

// A day request answers as the same hours asked one at a time would, in
// the same run, to the byte: the fields every hour shares once (and they
// are the same in every single line), then each hour's own.
TEST_F(PredictTool, ADayRequestAnswersAsItsHoursAskedOneByOne) {
  std::mt19937 rng(1612);
  std::string dayInput, hourInput;
  std::vector<std::size_t> hoursPerCircuit;
  for (int c = 0; c < 12; ++c) {
    json circuit = randomCircuit(rng);
    json day = circuit;
    std::vector<double> hours;
    if (c % 3 == 0) {
      day["utc_hours"] = "day";
      for (int h = 0; h <= 24; ++h) hours.push_back(h);
    } else {
      for (int h = 0; h < 1 + c; ++h) hours.push_back(std::round(rng() % 241) / 10.0);
      day["utc_hours"] = hours;
    }
    dayInput += day.dump() + "\n";
    for (double h : hours) {
      json one = circuit;
      one["utc_time"] = h;
      hourInput += one.dump() + "\n";
    }
    hoursPerCircuit.push_back(hours.size());
  }
  const ToolRun days = run(dayInput);
  const ToolRun singles = run(hourInput);
  ASSERT_EQ(days.status, 0) << days.err;
  ASSERT_EQ(singles.status, 0) << singles.err;
  ASSERT_EQ(days.lines.size(), hoursPerCircuit.size());
  std::size_t next = 0;
  for (std::size_t c = 0; c < hoursPerCircuit.size(); ++c) {
    std::string expected, hoursText;
    ResultParts first;
    for (std::size_t h = 0; h < hoursPerCircuit[c]; ++h) {
      ASSERT_LT(next, singles.lines.size());
      ASSERT_EQ(singles.lines[next].find("error"), std::string::npos) << singles.lines[next];
      const ResultParts p = resultParts(singles.lines[next++]);
      ASSERT_FALSE(p.bandHour.empty());
      if (h == 0) {
        first = p;
        expected = "{\"hops\":" + p.circuit + ",\"ELEV\":" + p.elev + ",\"bands\":[";
        for (std::size_t b = 0; b < p.bandCircuit.size(); ++b)
          expected += (b > 0 ? ",{" : "{") + p.bandCircuit[b] + "}";
        expected += "],\"hours\":[";
      } else {
        EXPECT_EQ(p.circuit, first.circuit) << "circuit " << c << " hour " << h;
        EXPECT_EQ(p.elev, first.elev) << "circuit " << c << " hour " << h;
        EXPECT_EQ(p.bandCircuit, first.bandCircuit) << "circuit " << c << " hour " << h;
        expected += ',';
      }
      expected += "{" + p.hour + ",\"bands\":[";
      for (std::size_t b = 0; b < p.bandHour.size(); ++b) expected += (b > 0 ? ",{" : "{") + p.bandHour[b] + "}";
      expected += "]" + p.dump + "}";
    }
    expected += "]}";
    EXPECT_EQ(days.lines[c], expected) << "circuit " << c;
  }
}

// With a mode, a day line's hours hold each band's s_meter, s_units, snr
// and open as lists in the bands' order: band i's values are those the
// single-hour request gives band i, and the hours' band objects are as
// without a mode.
TEST_F(PredictTool, ADayLinesSignalListsHoldEachBandsFieldsOfTheHour) {
  std::mt19937 rng(2424);
  const char* const modes[] = {"ft8", "cw", "ssb", "wspr"};
  std::string dayInput, plainDayInput, hourInput;
  std::vector<std::vector<double>> hoursOf;
  for (int c = 0; c < 8; ++c) {
    json circuit = randomCircuit(rng);
    json plainDay = circuit;
    circuit["mode"] = modes[c % 4];
    if (c % 2 == 1) circuit["noise"] = c % 4 == 1 ? json("quiet") : json(130);
    std::vector<double> hours;
    hours.reserve(3 + static_cast<std::size_t>(c));
    for (int h = 0; h < 3 + c; ++h) hours.push_back(std::round(rng() % 241) / 10.0);
    json day = circuit;
    day["utc_hours"] = hours;
    plainDay["utc_hours"] = hours;
    dayInput += day.dump() + "\n";
    plainDayInput += plainDay.dump() + "\n";
    for (double h : hours) {
      json one = circuit;
      one["utc_time"] = h;
      hourInput += one.dump() + "\n";
    }
    hoursOf.push_back(hours);
  }
  const ToolRun days = run(dayInput), plainDays = run(plainDayInput), singles = run(hourInput);
  ASSERT_EQ(days.status, 0) << days.err;
  ASSERT_EQ(days.lines.size(), hoursOf.size());
  std::size_t next = 0;
  int open = 0;
  for (std::size_t c = 0; c < hoursOf.size(); ++c) {
    json day = json::parse(days.lines[c]);
    const json plain = json::parse(plainDays.lines[c]);
    for (std::size_t h = 0; h < hoursOf[c].size(); ++h) {
      SCOPED_TRACE("circuit " + std::to_string(c) + " hour " + std::to_string(h));
      const json single = json::parse(singles.lines[next++]);
      json& hour = day["hours"][h];
      const std::size_t bands = single["bands"].size();
      for (const json& o : hour["open"]) open += o.get<bool>() ? 1 : 0;
      for (const char* key : {"s_meter", "s_units", "snr", "open"}) {
        ASSERT_EQ(hour[key].size(), bands) << key;
        for (std::size_t b = 0; b < bands; ++b) EXPECT_EQ(hour[key][b], single["bands"][b][key]) << key << b;
        hour.erase(key);
      }
    }
    EXPECT_EQ(day, plain);  // without the lists, the line as without a mode
  }
  EXPECT_EQ(next, singles.lines.size());
  EXPECT_GT(open, 0);  // the lists hold open bands too, not only closed ones
}

// The lines spread over workers are answered in input order with the same
// bytes whatever the number of threads: a few hundred lines of single
// hours, days (some with the dump), error lines of every kind, blank lines
// and a last line without its line end.
TEST_F(PredictTool, AnswersAreTheSameOnOneTwoAndEightThreads) {
  std::mt19937 rng(2801);
  std::string input;
  for (int i = 0; i < 300; ++i) {
    json r = randomCircuit(rng);
    r["utc_time"] = static_cast<double>(rng() % 240) / 10.0;
    switch (i % 10) {
      case 0: r.erase("utc_time"), r["utc_hours"] = "day"; break;
      case 1: r.erase("utc_time"), r["utc_hours"] = json::array({0, 6.5, 12, 23.9}); break;
      case 2: input += "{\"method\": 1, \"home\": \"nowhere\"}\n"; continue;
      case 3: r["month"] = 13; break;   // refused by the engine's checks
      case 4: input += "   \n"; break;  // blank: no answer of its own
      case 5: r["sea"] = "."; break;    // a folder: its own error line
      default: break;
    }
    input += r.dump() + "\n";
  }
  input += workedRequest().dump();  // no line end
  std::vector<std::string> outputs;
  for (const char* threads : {"1", "2", "8"}) {
    const test::ToolOutput o = test::runPredictTool(dir_, {"--json", "--threads", threads}, input);
    EXPECT_EQ(o.status, 1) << "error lines fail the run; " << o.err;
    EXPECT_EQ(o.err.find("line "), std::string::npos) << o.err;
    outputs.push_back(o.out);
  }
  std::istringstream lines(outputs[0]);
  long count = 0, errors = 0;
  for (std::string line; std::getline(lines, line); ++count) errors += line.rfind("{\"error\"", 0) == 0;
  EXPECT_EQ(count, 301) << outputs[0].substr(0, 2000);
  EXPECT_EQ(errors, 90) << outputs[0].substr(0, 2000);
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(outputs[2], outputs[0]);
}

// A caller on a pipe that sends a burst and then one line at a time, and
// waits for each answer before it sends more: the answers come without the
// pipe being closed, on one thread and on several.
TEST_F(PredictTool, ACallerOnAPipeGetsEachAnswerBeforeSendingMore) {
  const std::string line = workedRequest().dump() + "\n";
  for (const char* threads : {"1", "4"}) {
    int toTool[2], fromTool[2];
    ASSERT_EQ(pipe(toTool), 0);
    ASSERT_EQ(pipe(fromTool), 0);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_adddup2(&io, toTool[0], 0);
    posix_spawn_file_actions_adddup2(&io, fromTool[1], 1);
    for (int fd : {toTool[0], toTool[1], fromTool[0], fromTool[1]}) posix_spawn_file_actions_addclose(&io, fd);
    const std::string tool = std::string(QUORIX_BINARY_DIR) + "/quorix87-predict";
    std::vector<std::string> args = {tool, "--json", "--threads", threads};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &io, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&io);
    close(toTool[0]);
    close(fromTool[1]);
    std::string answers;
    // The answers so far once there are `count` of them, or when 20 s pass.
    const auto awaitAnswers = [&](std::size_t count) {
      while (static_cast<std::size_t>(std::count(answers.begin(), answers.end(), '\n')) < count) {
        pollfd ready{fromTool[0], POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) return false;
        char buf[65536];
        const ssize_t got = read(fromTool[0], buf, sizeof buf);
        if (got <= 0) return false;
        answers.append(buf, static_cast<std::size_t>(got));
      }
      return true;
    };
    std::string burst;
    for (int i = 0; i < 40; ++i) burst += line;
    ASSERT_EQ(write(toTool[1], burst.data(), burst.size()), static_cast<ssize_t>(burst.size()));
    EXPECT_TRUE(awaitAnswers(40)) << threads << " threads: the burst's answers";
    for (std::size_t sent = 41; sent <= 43; ++sent) {
      ASSERT_EQ(write(toTool[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
      EXPECT_TRUE(awaitAnswers(sent)) << threads << " threads: the answer to line " << sent;
    }
    close(toTool[1]);
    EXPECT_TRUE(awaitAnswers(43));
    close(fromTool[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << threads << " threads";
  }
}

// "utc_time" is the report's hour: the local time the 24-hour report sets
// for that UTC hour, so hour 12 of the worked example is its 7 local.
TEST_F(PredictTool, UtcTimeAsksForTheLocalTimeOfThatHour) {
  json byUtc = workedRequest();
  byUtc.erase("local_time");
  byUtc["utc_time"] = 12;
  const ToolRun r = run(workedRequest().dump() + "\n" + byUtc.dump() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0], r.lines[1]);
}

// A sunspot number the engine cannot use is an error line, not a result
// with an infinite LUF written as null; the ends of the range are answered.
TEST_F(PredictTool, SunspotNumbersOutsideTheEnginesRangeAreRefused) {
  const double ssns[] = {0, 400, -1, 400.5, 1e30};
  std::string input;
  for (double ssn : ssns) {
    json request = workedRequest();
    request["ssn"] = ssn;
    input += request.dump() + "\n";
  }
  const ToolRun r = run(input);
  ASSERT_EQ(r.status, 1) << r.err;
  ASSERT_EQ(r.lines.size(), std::size(ssns));
  for (std::size_t i = 0; i < std::size(ssns); ++i) {
    const json j = json::parse(r.lines[i]);
    if (i < 2) {
      ASSERT_FALSE(j.contains("error")) << r.lines[i];
      for (const char* key : {"Fmuf", "Fluf", "FEcof"}) EXPECT_TRUE(j[key].is_number()) << key << ": " << r.lines[i];
    } else {
      ASSERT_TRUE(j.contains("error")) << r.lines[i];
      EXPECT_NE(j["error"].get<std::string>().find("\"ssn\" must be from 0 to 400"), std::string::npos) << j["error"];
    }
  }
}

// Bands and times keep to the band table's frequencies, antenna heights
// and gains a station can have, and the hours of one day: the ends are
// answered, anything beyond is an error line naming the field and range.
TEST_F(PredictTool, BandAndTimeValuesOutsideTheirRangesAreRefused) {
  struct Case {
    const char* field;  // a band field of the 14 MHz row, or a time field
    double value;
    const char* error;  // empty: answered
  };
  const Case cases[] = {
      {"freq", 100, ""},
      {"freq", 100.5, "\"freq\" of band 2 must be at most 100 (MHz)"},
      {"freq", 1000, "\"freq\" of band 2 must be at most 100 (MHz)"},
      {"home_height", 0, ""},
      {"dx_height", 1000, ""},
      {"home_height", -1, "\"home_height\" of band 2 must be from 0 to 1000 (metres)"},
      {"dx_height", 1000.5, "\"dx_height\" of band 2 must be from 0 to 1000 (metres)"},
      {"home_gain", 40, ""},
      {"dx_gain", -40, ""},
      {"home_gain", 1e30, "\"home_gain\" of band 2 must be from -40 to 40 (dBi)"},
      {"dx_gain", -40.5, "\"dx_gain\" of band 2 must be from -40 to 40 (dBi)"},
      {"local_time", 0, ""},
      {"local_time", 24, ""},
      {"local_time", 25, "\"local_time\" must be from 0 to 24 (hours)"},
      {"local_time", -0.5, "\"local_time\" must be from 0 to 24 (hours)"},
      {"utc_time", 24, ""},
      {"utc_time", 24.5, "\"utc_time\" must be from 0 to 24 (hours)"},
      {"utc_hours", 24, ""},
      {"utc_hours", -1, "\"utc_hours\" must be from 0 to 24 (hours)"},
      {"utc_hours", 24.01, "\"utc_hours\" must be from 0 to 24 (hours)"},
  };
  std::string input;
  for (const Case& c : cases) {
    json r = workedRequest();
    const std::string field = c.field;
    if (field.find("time") != std::string::npos || field == "utc_hours") {
      r.erase("local_time");
      r[field] = field == "utc_hours" ? json::array({0, c.value}) : json(c.value);
    } else {
      r["bands"][1][field] = c.value;
    }
    input += r.dump() + "\n";
  }
  const ToolRun r = run(input);
  ASSERT_EQ(r.lines.size(), std::size(cases)) << r.err;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json j = json::parse(r.lines[i]);
    const std::string what = std::string(cases[i].field) + " " + std::to_string(cases[i].value);
    if (*cases[i].error == '\0') {
      EXPECT_FALSE(j.contains("error")) << what << ": " << r.lines[i];
    } else {
      ASSERT_TRUE(j.contains("error")) << what << ": " << r.lines[i];
      EXPECT_NE(j["error"].get<std::string>().find(cases[i].error), std::string::npos) << what << ": " << j["error"];
    }
  }
}

// The JSON parser's own exception tags stay out of the error lines.
TEST_F(PredictTool, ParserComplaintsAreWordedWithoutTheLibrarysTags) {
  std::string tooLarge = workedRequest().dump();
  tooLarge.replace(tooLarge.find("\"power\":100"), 11, "\"power\":1e400");
  const ToolRun r = run(tooLarge + "\n{\"a\": tru}\n{\"a\": 1,}\n");
  ASSERT_EQ(r.lines.size(), 3u) << r.err;
  const char* words[] = {"malformed JSON: the number '1e400' is too large", "malformed JSON: parse error at line 1",
                         "malformed JSON: parse error at line 1"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string error = json::parse(r.lines[i])["error"].get<std::string>();
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    EXPECT_EQ(error.rfind(words[i], 0), 0u) << error;
  }
}

TEST_F(PredictTool, TimeFieldsThatCannotBeAnswered) {
  json both = workedRequest();
  both["utc_time"] = 12;
  json none = workedRequest();
  none.erase("local_time");
  const auto hoursAs = [](const json& hours) {
    json r = workedRequest();
    r.erase("local_time");
    r["utc_hours"] = hours;
    return r;
  };
  json tooMany = json::array();
  for (int i = 0; i <= 100; ++i) tooMany.push_back(i % 24);
  const json lines[] = {both,       hoursAs("night"),  hoursAs(json::array()), hoursAs({1, "2"}), hoursAs(tooMany),
                        hoursAs(7), hoursAs({1, 1e39})};
  const char* words[] = {"only one of",       "list of hours", "must not be empty", "list of hours",
                         "at most 100 hours", "list of hours", "out of range"};
  std::string input;
  for (const json& l : lines) input += l.dump() + "\n";
  const ToolRun r = run(input);
  ASSERT_EQ(r.status, 1) << r.err;  // all error lines
  ASSERT_EQ(r.lines.size(), std::size(lines));
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const json j = json::parse(r.lines[i]);
    ASSERT_TRUE(j.contains("error")) << r.lines[i];
    EXPECT_NE(j["error"].get<std::string>().find(words[i]), std::string::npos) << j["error"];
    EXPECT_EQ(j["line"].get<long>(), static_cast<long>(i + 1));
  }
  // No time at all is now, as on the command line.
  const ToolRun now = run(none.dump() + "\n");
  ASSERT_EQ(now.status, 0) << now.err;
  EXPECT_TRUE(json::parse(now.lines.at(0)).contains("hops")) << now.lines.at(0);
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// The signal fields: each band gains its S-meter reading, SNR and "open"
// for the mode; a line without them is answered as before; a wrong value
// is an error line naming what is accepted, and the run goes on.
TEST_F(PredictTool, SignalFieldsAddTheModesValuesToEveryBand) {
  json ft8 = workedRequest();
  ft8["mode"] = "ft8";
  json noiseLevel = workedRequest();
  noiseLevel["noise"] = 144.7;  // about residential
  json custom = workedRequest();
  custom["required_snr"] = -11.5;
  custom["bandwidth"] = 2500;
  json badMode = workedRequest();
  badMode["mode"] = "psk31";
  json badNoise = workedRequest();
  badNoise["noise"] = "suburban";
  json noBandwidth = workedRequest();
  noBandwidth["mode"] = "cw";
  noBandwidth["bandwidth"] = 0;
  json textSnr = workedRequest();
  textSnr["mode"] = "cw";
  textSnr["required_snr"] = "six";
  const std::string input = workedRequest().dump() + "\n" + ft8.dump() + "\n" + noiseLevel.dump() + "\n" +
                            custom.dump() + "\n" + badMode.dump() + "\n" + badNoise.dump() + "\n" + noBandwidth.dump() +
                            "\n" + textSnr.dump() + "\n" + workedRequest().dump() + "\n";
  const ToolRun r = run(input);
  ASSERT_EQ(r.status, 1) << r.err;
  ASSERT_EQ(r.lines.size(), 9u);
  EXPECT_EQ(r.lines[0], r.lines[8]);
  EXPECT_EQ(r.lines[0].find("snr"), std::string::npos);

  const json plain = json::parse(r.lines[0]), withFt8 = json::parse(r.lines[1]);
  const json& band14 = withFt8["bands"][1];
  // Prcv 2.6 dB on 14 MHz against residential noise: -11.3 dB in 2500 Hz; 9 + (2.6 - 40) / 6 = 2.77: S2.
  EXPECT_NEAR(band14["snr"].get<double>(), -11.27, 0.1);
  EXPECT_EQ(band14["s_meter"], "S2");
  EXPECT_TRUE(band14["open"].get<bool>());
  EXPECT_FALSE(withFt8["bands"][0]["open"].get<bool>());  // 7 MHz: -43 dB, below the LUF window
  json stripped = withFt8;
  for (json& band : stripped["bands"])
    for (const char* key : {"s_meter", "s_units", "snr", "open"}) band.erase(key);
  EXPECT_EQ(stripped, plain);

  // The level 144.7 is residential to within 0.02 dB; the noise alone judges by SSB (+13 dB in 3000 Hz).
  EXPECT_NEAR(json::parse(r.lines[2])["bands"][1]["snr"].get<double>(), -12.06, 0.05);
  EXPECT_FALSE(json::parse(r.lines[2])["bands"][1]["open"].get<bool>());
  // A requirement just under the band's -11.27 dB opens it, in the same bandwidth as FT8.
  EXPECT_TRUE(json::parse(r.lines[3])["bands"][1]["open"].get<bool>());

  const std::pair<std::size_t, const char*> errors[] = {{4, "wspr|ft8|ft4|rtty|cw|ssb|am"},
                                                        {5, "city, residential, rural, quiet"},
                                                        {6, "above 0"},
                                                        {7, "\"required_snr\""}};
  for (const auto& [index, words] : errors) {
    const json j = json::parse(r.lines[index]);
    ASSERT_TRUE(j.contains("error")) << r.lines[index];
    EXPECT_EQ(j["line"].get<long>(), static_cast<long>(index) + 1);
    EXPECT_NE(j["error"].get<std::string>().find(words), std::string::npos) << j["error"];
  }
}

}  // namespace
}  // namespace quorix
