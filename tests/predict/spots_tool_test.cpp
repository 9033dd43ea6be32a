// quorix87-predict --spots and --cluster as an operator runs them: the
// built tool in a folder holding the shipped data files, fed a recorded
// cluster session or a node on the loopback address.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/file_text.hpp"
#include "../support/loopback_line_server.hpp"
#include "../support/scratch_dir.hpp"
#include "tool_runner.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quorix::test::LoopbackLineServer;
using quorix::test::ToolOutput;

std::vector<json> jsonLines(const std::string& text) {
  std::vector<json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

class SpotsTool : public testing::Test {
 protected:
  void SetUp() override {
    dir = quorix::test::scratchDir("spots");
    const fs::path data = fs::path(QUORIX_SOURCE_DIR) / "data";
    for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT", "QUORIX.ATL", "PREFIX.ATL"})
      fs::copy_file(data / name, dir / name);
    fs::copy_file(fs::path(QUORIX_SOURCE_DIR) / "tests/cluster/fixtures/cluster_session.txt", dir / "session.txt");
  }
  void TearDown() override { fs::remove_all(dir); }

  ToolOutput run(const std::vector<std::string>& args, const std::string& input = "") {
    return quorix::test::runPredictTool(dir, args, input);
  }

  fs::path dir;
};

TEST_F(SpotsTool, ARecordedSessionGivesOneJudgedLinePerSpot) {
  const ToolOutput r = run({"--spots", "session.txt", "--date", "03-21"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> spots = jsonLines(r.out);
  // The greeting, announcements, the WCY line, the spot with a letter in
  // its frequency, the overlong one and the one with a terminal escape are
  // passed over.
  std::vector<std::string> calls;
  calls.reserve(spots.size());
  for (const json& s : spots) calls.push_back(s["dx"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"JA1ABC", "JA1ABC", "EA8ABC", "VK2JJM", "G3XYZ", "ZS6AAA", "JA1ABC",
                                             "Q9ZZZ", "JA1ABC"}));
  // The WWV line's flux holds for the spots after it.
  EXPECT_NE(r.err.find("solar flux 150"), std::string::npos) << r.err;

  const json& cw = spots[0];
  EXPECT_EQ(cw["time"], "2027-03-21T18:00Z");
  EXPECT_EQ(cw["spotter"], "W3LPL-#");
  EXPECT_EQ(cw["freq_khz"], 14025.0);
  EXPECT_EQ(cw["band"], "20m");
  EXPECT_EQ(cw["mode"], "cw");
  EXPECT_EQ(cw["prefix"], "JA1");
  // Colorado (40 N 105.3 W) to Tokyo: about 9,280 km, leaving north-west.
  EXPECT_NEAR(cw["range_km"].get<double>(), 9281.0, 5.0);
  EXPECT_NEAR(cw["azimuth"].get<double>(), 312.2, 0.5);
  EXPECT_EQ(spots[1]["mode"], "ft8");  // named in the comment
  EXPECT_EQ(spots[2]["mode"], "cw");   // 7010 kHz: the band plan's CW segment
  EXPECT_EQ(spots[3]["mode"], "ssb");  // 14205 kHz: phone
  EXPECT_EQ(spots[5]["time"], "2027-03-21T18:06Z");  // a locator after the time
  // Open: the mode's SNR (FT8 -21 dB in 2500 Hz, CW +6 in 500, SSB +13 in
  // 3000) reached, and the frequency above 0.8 LUF and below 1.2 MUF.
  int opened = 0;
  for (const json& s : spots) {
    SCOPED_TRACE(s.dump());
    if (s.contains("problem")) continue;
    const std::string mode = s["mode"];
    const double required = mode == "ft8" ? -21.0 : mode == "cw" ? 6.0 : mode == "ssb" ? 13.0 : 1e9;
    const double mhz = s["freq_khz"].get<double>() / 1000.0;
    const bool inWindow = mhz > 0.8 * s["fluf"].get<double>() && mhz < 1.2 * s["fmuf"].get<double>();
    EXPECT_EQ(s["open"].get<bool>(), s["snr"].get<double>() >= required && inWindow);
    EXPECT_FALSE(s["s_meter"].get<std::string>().empty());
    opened += s["open"].get<bool>() ? 1 : 0;
  }
  EXPECT_GT(opened, 0);
  EXPECT_EQ(spots[6]["band"], "6m");
  EXPECT_NE(spots[6]["problem"].get<std::string>().find("30 MHz"), std::string::npos);
  EXPECT_NE(spots[7]["problem"].get<std::string>().find("no place"), std::string::npos);
}

TEST_F(SpotsTool, FiltersByBandAndOpennessAndStopsWhenAsked) {
  const std::vector<json> all = jsonLines(run({"--spots", "session.txt", "--date", "03-21"}).out);
  const ToolOutput twenty = run({"--spots", "session.txt", "--date", "03-21", "--band", "14"});
  ASSERT_EQ(twenty.status, 0) << twenty.err;
  for (const json& s : jsonLines(twenty.out)) EXPECT_EQ(s["band"], "20m");
  EXPECT_EQ(jsonLines(twenty.out).size(), 4u);

  const ToolOutput open = run({"--spots", "session.txt", "--date", "03-21", "--open-only"});
  std::size_t openCount = 0;
  for (const json& s : all) openCount += s.contains("open") && s["open"].get<bool>() ? 1u : 0u;
  EXPECT_EQ(jsonLines(open.out).size(), openCount);
  for (const json& s : jsonLines(open.out)) EXPECT_TRUE(s["open"].get<bool>());

  // --mode keeps a mode's spots; --noise moves every SNR by the noise alone.
  const std::vector<json> ft8 = jsonLines(run({"--spots", "session.txt", "--date", "03-21", "--mode", "ft8"}).out);
  ASSERT_EQ(ft8.size(), 4u);
  for (const json& s : ft8) EXPECT_EQ(s["mode"], "ft8");
  const std::vector<json> city =
      jsonLines(run({"--spots", "session.txt", "--date", "03-21", "--mode", "ft8", "--noise", "city"}).out);
  const std::vector<json> quiet =
      jsonLines(run({"--spots", "session.txt", "--date", "03-21", "--mode", "ft8", "--noise", "quiet"}).out);
  ASSERT_EQ(city.size(), 4u);
  ASSERT_EQ(quiet.size(), 4u);
  EXPECT_LT(city[0]["snr"].get<double>(), ft8[0]["snr"].get<double>());
  EXPECT_GT(quiet[0]["snr"].get<double>(), ft8[0]["snr"].get<double>());
  EXPECT_EQ(city[0]["prcv"], quiet[0]["prcv"]);

  const ToolOutput piped = run({"--spots", "-", "--date", "03-21", "--max-spots", "2"},
                               quorix::test::slurp(dir / "session.txt"));
  ASSERT_EQ(piped.status, 0) << piped.err;
  const std::vector<json> two = jsonLines(piped.out);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1], all[1]);
}

TEST_F(SpotsTool, BadOptionsAreRefusedWithStatusTwoAndAMissingFileWithOne) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--spots", "session.txt", "--cluster", "localhost:7300", "--call", "N0CALL"},
           {"--cluster", "localhost:7300"},
           {"--cluster", "localhost", "--call", "N0CALL"},
           {"--cluster", "localhost:7300", "--call", "N0 CALL"},
           {"--spots", "session.txt", "--max-spots", "0"},
           {"--spots", "session.txt", "--lat", "10"},
           {"--spots", "session.txt", "--mode", "olivia"},
           {"--spots", "session.txt", "--noise", "loud"},
       }) {
    SCOPED_TRACE(args[0] + " " + args[1] + " " + args.back());
    const ToolOutput r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(run({"--spots", "no-such-file.txt"}).status, 1);
  const ToolOutput help = run({"--spots", "--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("--open-only"), std::string::npos);
}

TEST_F(SpotsTool, ANodeIsLoggedIntoFollowedAcrossADroppedLinkAndJudged) {
  LoopbackLineServer node([](LoopbackLineServer& server, int fd, int connection) {
    LoopbackLineServer::send(fd, "Welcome\r\nPlease enter your call: ");
    if (server.readLine(fd) != "N0CALL") return;
    if (connection == 0) {
      LoopbackLineServer::send(fd, "DX de W3LPL:     14025.0  JA1ABC       cw                             1800Z\r\n");
      return;  // the link drops
    }
    LoopbackLineServer::send(fd, "DX de W3LPL:     21074.0  EA8ABC       ft8                            1801Z\r\n");
    while (!server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  const ToolOutput r = run({"--cluster", "127.0.0.1:" + std::to_string(node.port()), "--call", "n0call",
                            "--max-spots", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<json> spots = jsonLines(r.out);
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0]["dx"], "JA1ABC");
  EXPECT_EQ(spots[1]["dx"], "EA8ABC");
  EXPECT_EQ(spots[1]["mode"], "ft8");
  EXPECT_NE(r.err.find("link down"), std::string::npos) << r.err;
  EXPECT_GE(node.connections(), 2);
}

}  // namespace
