// quorix87-predict with --ssn now, --ssn predicted, "ssn": "now" and
// --solar against a server on the loopback address serving the fixture
// products: the numbers they give, the cache that stands in when the
// server is down, and the typed number (status 5) when nothing can be had.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "solar/solar_cache.hpp"
#include "solar/sunspot_choice.hpp"
#include "solar/solar_fixtures.hpp"
#include "support/loopback_http_server.hpp"
#include "support/scratch_dir.hpp"
#include "tool_runner.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// The fixture's predicted number for March, in the year the tool takes
// for "03-21" today.
int predictedForMarch() {
  const YearMonth m = predictionMonth(monthAt(static_cast<std::int64_t>(std::time(nullptr))), 3);
  return static_cast<int>(test::fixturePredictedSsn(m.year, 3));
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SolarTool : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"QUORIX.DEF", "SEA-MAP.DAT"})
      fs::copy_file(fs::path(QUORIX_SOURCE_DIR) / "data" / name, dir / name);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::ToolOutput run(std::vector<std::string> args, const std::string& route = "ok", const std::string& input = "") {
    args.insert(args.end(), {"--solar-source", server.base(route)});
    return test::runPredictTool(dir, args, input);
  }
  test::ToolOutput path(const std::string& ssn, const std::string& route = "ok") {
    return run({"--lat", "51", "--lon", "0", "--date", "03-21", "--time", "12:00", "--ssn", ssn}, route);
  }

  fs::path dir = test::scratchDir("solar-tool");
  test::LoopbackHttpServer server{test::solarFixtures()};
};

TEST_F(SolarTool, NowAndPredictedTakeTheirNumbersAndKeepThemInTheCache) {
  const test::ToolOutput now = path("now");
  ASSERT_EQ(now.status, 0) << now.err;
  EXPECT_EQ(now.err, "");
  EXPECT_NE(now.out.find("Sunspot Number =  137"), std::string::npos) << now.out;
  EXPECT_EQ(server.requests(), 1) << "--ssn now needs the observed indices alone";
  EXPECT_TRUE(fs::exists(dir / kSolarCacheFile));

  const test::ToolOutput predicted = path("predicted");
  ASSERT_EQ(predicted.status, 0) << predicted.err;
  EXPECT_NE(predicted.out.find("Sunspot Number =  " + std::to_string(predictedForMarch())), std::string::npos)
      << predicted.out;
  // The same prediction as the number typed.
  const test::ToolOutput typed = path(std::to_string(predictedForMarch()));
  EXPECT_EQ(predicted.out, typed.out);

  // The JSON document says where the number came from.
  const test::ToolOutput json = run(
      {"--lat", "51", "--lon", "0", "--date", "03-21", "--time", "12:00", "--ssn", "now", "--format", "json"});
  EXPECT_NE(json.out.find(R"("ssn":137,"ssn_source":"observed in Dec 2026","method")"), std::string::npos) << json.out;
  EXPECT_EQ(typed.out.find("ssn_source"), std::string::npos);

  // Within three hours the cache answers: no request is sent.
  const int asked = server.requests();
  EXPECT_EQ(path("now").out, now.out);
  EXPECT_EQ(server.requests(), asked);
}

TEST_F(SolarTool, WithTheServerDownTheCacheStandsInElseTheTypedNumber) {
  ASSERT_EQ(path("now").status, 0);
  server.stop();
  // The cached copy is fresh: nothing is asked, nothing said.
  const test::ToolOutput cached = path("now");
  EXPECT_EQ(cached.status, 0) << cached.err;
  EXPECT_NE(cached.out.find("Sunspot Number =  137"), std::string::npos);

  // Not in the cache: the defaults file's number, said once, status 5.
  const test::ToolOutput typed = path("predicted");
  EXPECT_EQ(typed.status, 5);
  EXPECT_NE(typed.out.find("Sunspot Number =  100"), std::string::npos) << typed.out;
  EXPECT_NE(typed.err.find("predicted-solar-cycle.json: no connection to the server"), std::string::npos) << typed.err;
  EXPECT_NE(typed.err.find("quorix87-predict: --ssn predicted: the predicted solar cycle could not be had; the typed "
                           "sunspot number 100 is used\n"),
            std::string::npos)
      << typed.err;
}

TEST_F(SolarTool, AWrongAnswerIsRefusedAndTheCacheKept) {
  ASSERT_EQ(path("now").status, 0);
  const std::string before = test::slurp(dir / kSolarCacheFile);
  // From another source the cached copy is not fresh: the wrong answer is
  // refused and the copy used, saying how old it is.
  const test::ToolOutput r = path("now", "html");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Sunspot Number =  137"), std::string::npos);
  EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
  EXPECT_NE(r.err.find("refused: not JSON, or cut short; using the copy fetched "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(0 minutes old)"), std::string::npos) << r.err;
  EXPECT_EQ(test::slurp(dir / kSolarCacheFile), before);
}

TEST_F(SolarTool, JsonRequestsTakeNowAndPredictedForTheirMonth) {
  const std::string dx = R"("dx":{"lat":51,"lon":0},"month":3,"day":21,"local_time":12,"bands":[{"freq":14}])";
  const test::ToolOutput r = run({"--json", "--threads", "2"}, "ok",
                                 "{" + dx + ",\"ssn\":\"predicted\"}\n{" + dx +
                                     ",\"ssn\":" + std::to_string(predictedForMarch()) + "}\n{" + dx +
                                     ",\"ssn\":\"now\"}\n{" + dx + ",\"ssn\":137}\n{" + dx + ",\"ssn\":\"soon\"}\n");
  EXPECT_EQ(r.status, 1) << "the last line is an error";
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < r.out.size();) {
    const std::size_t end = r.out.find('\n', at);
    lines.push_back(r.out.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(lines[2], lines[3]);
  EXPECT_NE(lines[0], lines[2]);
  EXPECT_EQ(lines[4], R"({"error":"field \"ssn\" must be a number, \"now\" or \"predicted\"","line":5})");
  // --ssn predicted stands in for a request without "ssn".
  const test::ToolOutput byOption = run({"--json", "--ssn", "predicted"}, "ok", "{" + dx + "}\n");
  EXPECT_EQ(byOption.out, lines[0] + "\n") << byOption.err;
}

TEST_F(SolarTool, SolarShowsTheIndicesTheirDatesAndSources) {
  const test::ToolOutput text = run({"--solar"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const std::string& part : std::vector<std::string>{
           "sunspot number (--ssn now)      137", "monthly mean of Dec 2026", "10.7 cm flux, daily", "162 sfu",
           "2027-01-03T22:00:00 UTC", "planetary K index               2.67", "(--ssn predicted)",
           "observed monthly indices: " + server.base("ok") + "/observed-solar-cycle-indices.json, fetched "})
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
  EXPECT_EQ(server.requests(), 4);

  const test::ToolOutput json = run({"--solar", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  for (const std::string& part :
       std::vector<std::string>{R"("ssn_now":137)", R"("daily_flux":{"time_tag":"2027-01-03T22:00:00","flux":162})",
                                R"("k_index":{"time_tag":"2027-01-04T11:59:00","kp":2.67})",
                                R"("product":"predicted-solar-cycle.json","address":")"})
    EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;

  const test::ToolOutput file = run({"--solar", "--format", "json", "--output", (dir / "sun.json").string()});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, "");
  EXPECT_NE(test::slurp(dir / "sun.json").find(R"("ssn_now":137)"), std::string::npos);

  // Nothing to be had: said per product, status 1.
  fs::remove(dir / kSolarCacheFile);
  server.stop();
  const test::ToolOutput none = run({"--solar"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(count(none.err, "no copy is cached"), 4) << none.err;
  EXPECT_NE(none.out.find("planetary K index: not available"), std::string::npos) << none.out;
}

TEST_F(SolarTool, WrongValuesAreRefusedAsOptions) {
  const test::ToolOutput later = run({"--lat", "51", "--lon", "0", "--ssn", "later"});
  EXPECT_EQ(later.status, 2);
  EXPECT_NE(later.err.find("--ssn needs a number, now or predicted, not \"later\""), std::string::npos) << later.err;
  const test::ToolOutput ftp = test::runPredictTool(
      dir, {"--lat", "51", "--lon", "0", "--solar-source", "ftp://127.0.0.1/"}, "");
  EXPECT_EQ(ftp.status, 2);
  EXPECT_NE(ftp.err.find("--solar-source: \"ftp://127.0.0.1/\" is not an http://, https:// or file:// address"),
            std::string::npos)
      << ftp.err;
}

}  // namespace
}  // namespace quorix
