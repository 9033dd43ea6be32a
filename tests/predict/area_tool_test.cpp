// quorix87-predict --area as an operator runs it: the built tool in a
// folder holding the shipped data files.  The CSV's shape, its points
// against single predictions of the JSON mode, thread independence, the
// picture file names, and the options it refuses.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_dir.hpp"
#include "predict/fixed_decimals.hpp"
#include "prediction/band_quality.hpp"
#include "tool_runner.hpp"

namespace {

namespace fs = std::filesystem;
using quorix::test::ToolOutput;

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!text.empty() && text.back() == sep) parts.emplace_back();
  return parts;
}

class AreaTool : public testing::Test {
 protected:
  void SetUp() override {
    dir = quorix::test::scratchDir("area");  // a folder of its own: other builds run these tests too
    const fs::path data = fs::path(QUORIX_SOURCE_DIR) / "data";
    for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT", "WORLD.ALL"}) fs::copy_file(data / name, dir / name);
  }
  void TearDown() override { fs::remove_all(dir); }

  ToolOutput run(std::vector<std::string> args) {
    args.insert(args.begin(), "--area");
    args.insert(args.end(), {"--date", "03-21"});
    return quorix::test::runPredictTool(dir, args, "");
  }

  fs::path dir;
};

TEST_F(AreaTool, CsvHasAHeaderAndARowPerPointAndHour) {
  const ToolOutput r = run({"--step", "10", "--utc", "06", "--utc", "18:30", "--band", "7", "--band", "14",
                            "--csv", "-"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = split(r.out, '\n');
  ASSERT_EQ(lines.size(), 1u + 2u * 18u * 36u + 1u);  // the last line end leaves an empty part
  EXPECT_EQ(lines[0], "utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof,p7,ok7,state7,p14,ok14,state14");
  EXPECT_EQ(lines[1].rfind("06:00,85,-175,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[648].rfind("06:00,-85,175,", 0), 0u) << lines[648];
  EXPECT_EQ(lines[649].rfind("18:30,85,-175,", 0), 0u) << lines[649];
  std::map<std::string, int> states;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::vector<std::string> row = split(lines[i], ',');
    ASSERT_EQ(row.size(), 15u) << lines[i];
    for (std::size_t ok : {10u, 13u}) {
      const std::string& state = row[ok + 1];
      ASSERT_TRUE(state == "open" || state == "marginal" || state == "above_muf" || state == "below_luf" ||
                  state == "weak")
          << lines[i];
      EXPECT_EQ(row[ok] == "1", state == "open" || state == "marginal") << lines[i];
      ++states[state];
    }
  }
  for (const char* state : {"open", "marginal", "above_muf", "below_luf"}) EXPECT_GT(states[state], 0) << state;

  // Every band of the table when none is named; CSV into a file.
  const ToolOutput all = run({"--step", "10", "--utc", "12", "--csv", "all.csv"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::string csv = quorix::test::slurp(dir / "all.csv");
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof,p1.8,ok1.8,state1.8,p3.5,ok3.5,state3.5,p5.3,ok5.3,"
            "state5.3,p7,ok7,state7,p10.1,ok10.1,state10.1,p14,ok14,state14,p18.1,ok18.1,state18.1,p21,ok21,state21,"
            "p24.9,ok24.9,state24.9,p28,ok28,state28");
}

TEST_F(AreaTool, AnHourInADayIsThatHourAlone) {
  const ToolOutput day = run({"--step", "10", "--utc", "day", "--band", "7", "--band", "21"});
  const ToolOutput seven = run({"--step", "10", "--utc", "07", "--band", "7", "--band", "21"});
  ASSERT_EQ(day.status, 0) << day.err;
  ASSERT_EQ(seven.status, 0) << seven.err;
  const std::size_t header = seven.out.find('\n') + 1;
  const std::string hour = seven.out.substr(header);
  EXPECT_NE(day.out.find(hour), std::string::npos);
  EXPECT_EQ(day.out.find("07:00,"), day.out.find(hour.substr(0, 20)));
}

TEST_F(AreaTool, OneAndFourThreadsWriteTheSameBytes) {
  const ToolOutput one = run({"--step", "5", "--utc", "21", "--threads", "1"});
  const ToolOutput four = run({"--step", "5", "--utc", "21", "--threads", "4"});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(four.status, 0) << four.err;
  EXPECT_GT(one.out.size(), 100000u);
  EXPECT_TRUE(one.out == four.out);
}

// A few random points of the grid against the JSON mode's single
// prediction of that DX (one request per run: a fresh engine), all bands,
// under the path's hop rule.
TEST_F(AreaTool, PointsAreSinglePredictionsOfTheirDx) {
  const ToolOutput area = run({"--step", "3", "--utc", "15:20", "--long", "--hops", "as-path"});
  ASSERT_EQ(area.status, 0) << area.err;
  const std::vector<std::string> lines = split(area.out, '\n');
  const std::vector<std::string> header = split(lines[0], ',');
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(1, lines.size() - 2);
  const float homeLon = -105.3f;
  char localTime[32];
  std::snprintf(localTime, sizeof localTime, "%.9g",
                static_cast<double>(static_cast<float>(static_cast<double>(15.0f + 20.0f / 60.0f) +
                                                       static_cast<double>(homeLon) / 15.0)));
  std::string bands;
  for (const char* f : {"1.8", "3.5", "5.3", "7", "10.1", "14", "18.1", "21", "24.9", "28"}) {
    bands += std::string(bands.empty() ? "" : ",") + "{\"freq\":" + f +
             ",\"home_height\":10,\"home_pol\":\"Hor\",\"home_gain\":0,\"dx_height\":10,\"dx_pol\":\"Hor\",\"dx_gain\":0}";
  }
  for (int n = 0; n < 5; ++n) {
    const std::vector<std::string> row = split(lines[pick(random)], ',');
    SCOPED_TRACE(row[1] + " " + row[2]);
    ASSERT_EQ(row.size(), header.size());
    const std::string request = "{\"method\":1,\"home\":{\"lat\":40,\"lon\":-105.3},\"dx\":{\"lat\":" + row[1] +
                                ",\"lon\":" + row[2] + "},\"long_path\":true,\"month\":3,\"day\":21,\"local_time\":" +
                                localTime + ",\"ssn\":100,\"min_elevation\":3,\"power\":100,\"bands\":[" + bands + "]}\n";
    const ToolOutput single = quorix::test::runPredictTool(dir, {"--json"}, request);
    ASSERT_EQ(single.status, 0) << single.err;
    const auto field = [&](const std::string& name, std::size_t from = 0) {
      const std::size_t at = single.out.find("\"" + name + "\":", from);
      EXPECT_NE(at, std::string::npos) << name;
      return std::stod(single.out.substr(at + name.size() + 3));
    };
    EXPECT_EQ(std::stoi(row[5]), static_cast<int>(field("hops")));
    EXPECT_NEAR(std::stod(row[6]), field("Fmuf"), 0.0051);
    EXPECT_NEAR(std::stod(row[7]), field("Fluf"), 0.0051);
    EXPECT_NEAR(std::stod(row[8]), field("FEcof"), 0.0051);
    EXPECT_NEAR(field("GMT"), 15.0 + 20.0 / 60.0, 1e-4);
    std::size_t from = 0;
    for (std::size_t b = 0; b < 10; ++b) {
      from = single.out.find("\"freq\":", from + 1);
      const double prcv = field("Prcv", from);
      EXPECT_NEAR(std::stod(row[9 + 3 * b]), prcv, 0.051) << header[9 + 3 * b];
      const double freq = field("freq", from);
      const bool feasible = prcv > -20 && freq > 0.8 * field("Fluf") && freq < 1.2 * field("Fmuf");
      // The rule is the signal table's (single precision); far from its edges the doubles agree.
      if (std::fabs(prcv + 20) > 0.01 && std::fabs(freq - 1.2 * field("Fmuf")) > 0.01) {
        EXPECT_EQ(row[10 + 3 * b], feasible ? "1" : "0") << header[10 + 3 * b];
      }
    }
  }
}

// With a mode every band gains snr<MHz> and ok<MHz> means open for the
// mode; every other column is as without it.
TEST_F(AreaTool, AModeAddsTheSnrAndJudgesOpenByIt) {
  const std::vector<std::string> base = {"--step", "10", "--utc", "18", "--band", "7", "--band", "14"};
  std::vector<std::string> withMode = base;
  for (const char* a : {"--mode", "cw", "--noise", "rural"}) withMode.emplace_back(a);
  const ToolOutput plain = run(base), cw = run(withMode);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(cw.status, 0) << cw.err;
  const std::vector<std::string> plainLines = split(plain.out, '\n'), lines = split(cw.out, '\n');
  ASSERT_EQ(lines.size(), plainLines.size());
  EXPECT_EQ(plainLines[0], "utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof,p7,ok7,state7,p14,ok14,state14");
  EXPECT_EQ(lines[0], "utc,lat,lon,range_km,azimuth,hops,fmuf,fluf,fecof,p7,ok7,state7,snr7,p14,ok14,state14,snr14");
  const quorix::SignalRule rule{*quorix::parseNoiseSetting("rural"), *quorix::findMode("cw")};
  int open = 0, shut = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;  // after the last line end
    const std::vector<std::string> row = split(lines[i], ','), was = split(plainLines[i], ',');
    ASSERT_EQ(row.size(), 17u) << lines[i];
    for (std::size_t c = 0; c < 9; ++c) EXPECT_EQ(row[c], was[c]);
    for (std::size_t b = 0; b < 2; ++b) {
      const std::size_t at = 9 + 4 * b;
      EXPECT_EQ(row[at], was[9 + 3 * b]);          // p<MHz>
      EXPECT_EQ(row[at + 2], was[9 + 3 * b + 2]);  // state<MHz>
      const float freq = b == 0 ? 7.0f : 14.0f;
      const double snr = quorix::snrInBandwidth(std::stof(row[at]), freq, rule);
      EXPECT_NEAR(std::stod(row[at + 3]), snr, 0.101);  // Prcv and SNR in the CSV are each rounded to 0.1 dB
      const bool inWindow = row[at + 2] != "above_muf" && row[at + 2] != "below_luf";
      const double snrShown = std::stod(row[at + 3]);
      if (std::fabs(snrShown - 6.0) > 0.06) {
        EXPECT_EQ(row[at + 1], inWindow && snrShown >= 6.0 ? "1" : "0");
      }
      (row[at + 1] == "1" ? open : shut)++;
    }
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(shut, 0);
}

TEST_F(AreaTool, PictureNamesTakeTheHourAndTheBand) {
  const ToolOutput r = run({"--step", "10", "--utc", "6", "--utc", "18", "--band", "7", "--band", "14.5", "--png",
                            "m-{band}-{utc}.png", "--svg", "m-{utc}-{band}.svg", "--threads", "2", "--call", "w0xyz"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.empty()) << "a picture run writes no CSV unless asked";
  for (const char* name : {"m-7-0600.png", "m-7-1800.png", "m-14.5-0600.png", "m-14.5-1800.png", "m-0600-7.svg",
                           "m-1800-14.5.svg"}) {
    const std::string bytes = quorix::test::slurp(dir / name);
    EXPECT_GT(bytes.size(), 1000u) << name;
  }
  EXPECT_EQ(quorix::test::slurp(dir / "m-7-0600.png").substr(1, 3), "PNG");
  // The call (upper case) and the home's locator head the title.
  EXPECT_NE(quorix::test::slurp(dir / "m-1800-14.5.svg").find("<title>W0XYZ  DN70ia  Mar 21  18:00 UTC  14.5 MHz"),
            std::string::npos);
  // A MUF map is one picture an hour, whatever the bands.
  const ToolOutput muf = run({"--step", "10", "--utc", "day", "--quantity", "muf", "--projection", "azimuthal",
                              "--png", "muf-{utc}.png"});
  ASSERT_EQ(muf.status, 0) << muf.err;
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir)) pictures += entry.path().filename().string().rfind("muf-", 0) == 0;
  EXPECT_EQ(pictures, 24);
  EXPECT_TRUE(fs::exists(dir / "muf-2300.png"));
}

TEST_F(AreaTool, BadOptionsAreRefusedWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{"--step", "0"}, "--step must be 1, 2, 3, 5 or 10 degrees"},
      {{"--step", "7"}, "--step must be 1, 2, 3, 5 or 10 degrees"},
      {{"--utc", "25"}, "--utc must be HH or HH:MM with hour 0-23 and minute 0-59, or day"},
      {{"--utc", "12:60"}, "--utc must be HH or HH:MM"},
      {{"--quantity", "power"}, "--quantity must be signal, muf, luf, hops, snr or smeter"},
      {{"--mode", "psk31"}, "wspr|ft8|ft4|rtty|cw|ssb|am"},
      {{"--noise", "loud"}, "city, residential, rural, quiet"},
      {{"--mode", "cw", "--bandwidth", "0"}, "above 0"},
      {{"--utc", "6", "--utc", "7", "--png", "map.png"}, "--png: with several hours the file name must hold {utc}"},
      {{"--band", "7", "--band", "14", "--svg", "map-{utc}.svg"},
       "--svg: with several bands the file name must hold {band}"},
      {{"--band", "45"}, "--band 45: not a band of the table and not within 1 to 30 MHz"},
      {{"--band", "x"}, "--band needs a frequency above 1 MHz and at most 100 MHz"},
      {{"--projection", "mercator"}, "--projection must be plate or azimuthal"},
      {{"--threads", "0"}, "--threads must be a number of threads from 1 to 1024"},
      {{"--png", "map.jpg"}, "--png needs a file name ending in .png, not \""},
      {{"--call", "W0 XYZ"}, "--call needs a call sign (letters, digits, / and -), not \"W0 XYZ\""},
      {{"--hops", "3"}, "--hops must be better or as-path, not \"3\""},
      {{"--lat", "51"}, "--area: unknown option: --lat"},
      {{"--quantity"}, "--quantity needs a value"},
      // Dates by the rule of the other modes and F4: a day the month has.
      {{"--date", "02-30"}, "--date \"02-30\" is no date"},
      {{"--date", "13-01"}, "--date \"13-01\" is no date"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    const ToolOutput r = run(args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The MUF needs no band in the file name, however many bands there are.
  EXPECT_EQ(run({"--step", "10", "--utc", "3", "--quantity", "muf", "--png", "muf.png"}).status, 0);
}

TEST_F(AreaTool, MissingFilesFailWithStatusOne) {
  fs::remove(dir / "WORLD.ALL");
  const ToolOutput noWorld = run({"--step", "10", "--utc", "3", "--band", "14", "--png", "map.png"});
  EXPECT_EQ(noWorld.status, 1);
  EXPECT_NE(noWorld.err.find("WORLD.ALL"), std::string::npos);
  EXPECT_EQ(run({"--step", "10", "--utc", "3", "--csv", "ok.csv"}).status, 0) << "a CSV needs no outlines";
  fs::remove(dir / "SEA-MAP.DAT");
  const ToolOutput noSea = run({"--step", "10", "--utc", "3"});
  EXPECT_EQ(noSea.status, 1);
  EXPECT_NE(noSea.err.find("SEA-MAP.DAT"), std::string::npos);
  EXPECT_EQ(run({"--step", "10", "--utc", "3", "--csv", "no-such-dir/x.csv"}).status, 1);
}

TEST_F(AreaTool, HelpListsTheOptions) {
  const ToolOutput r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--utc", "--step", "--band", "--quantity", "--csv", "--png", "--svg", "--projection",
                             "--threads", "--hops", "--call", "state<MHz>", "{utc}", "{band}"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace

namespace quorix {
namespace {

// The CSV's numbers as std::to_chars writes them, ties, signs and all.
TEST(AreaCsvNumbers, FixedDecimalsAreThoseOfToChars) {
  const auto reference = [](double v, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
  };
  std::vector<double> values = {0.0,  -0.0, 0.05,        -0.05,  0.04,   -0.04, 0.25,   -0.25,
                                1.25, 2.5,  -2.5,        0.125,  0.005,  0.015, 99.95,  -99.95,
                                1e9,  -1e9, 123456789.5, 5557.0, 358.75, 1e300, -1e-300};
  std::mt19937 random(24);
  std::uniform_real_distribution<float> wide(-400.0f, 400.0f);
  for (int i = 0; i < 200000; ++i) values.push_back(static_cast<double>(wide(random)));
  for (int i = -4000; i <= 4000; ++i) values.push_back(static_cast<double>(static_cast<float>(i) / 20.0f));
  for (const double v : values) {
    for (int decimals : {0, 1, 2}) {
      std::string fast;
      appendFixed(fast, v, decimals);
      ASSERT_EQ(fast, reference(v, decimals)) << v << " to " << decimals;
    }
  }
  // A list (a day line's s_units and snr) is the same texts, comma-separated,
  // of the values the small writer takes (a list with another is nullptr).
  std::erase_if(values, [](double v) { return !fitsFixedSmall(v); });
  for (int decimals : {0, 1, 2}) {
    std::string expected;
    for (std::size_t i = 0; i < values.size(); ++i) expected += (i > 0 ? "," : "") + reference(values[i], decimals);
    std::string list(values.size() * kMaxFixedSmallText + 1, ' ');
    const char* end = writeFixedList(list.data(), values.data(), values.size(), decimals);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(list.data()), end), expected) << decimals;
  }
  const double beyond[] = {1.5, 1e300};
  char room[2 * kMaxFixedSmallText + 1];
  EXPECT_EQ(writeFixedList(room, beyond, 2, 1), nullptr);
}

}  // namespace
}  // namespace quorix
