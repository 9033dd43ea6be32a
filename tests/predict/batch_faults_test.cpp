// The batch tool against inputs that once crashed, hung or flooded it: grid
// files that are folders, devices or FIFOs, lines far longer than a request,
// a request that needs more memory than there is, output to a full device.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "predict/request_lines.hpp"
#include "tool_runner.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

json request(const std::string& sea = "sea") {
  const json band = {{"freq", 14},      {"home_height", 10}, {"home_pol", "Hor"}, {"home_gain", 0},
                     {"dx_height", 10}, {"dx_pol", "Hor"},   {"dx_gain", 0}};
  return json{{"method", 2},        {"home", {{"lat", 40}, {"lon", -75}}},
              {"dx", {{"lat", 51}, {"lon", 0}}}, {"long_path", false},
              {"month", 3},         {"day", 21},
              {"local_time", 7},    {"ssn", 100},
              {"min_elevation", 3}, {"power", 100},
              {"sea", sea},         {"bands", json::array({band})}};
}

class BatchFaults : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorix-batch-faults-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));  // several build trees run these tests at once
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<json> lines(const std::string& out) {
    std::vector<json> parsed;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) parsed.push_back(json::parse(line));
    return parsed;
  }

  fs::path dir_;
};

// A folder once ended the run with an uncaught exception, /dev/zero grew
// memory until the tool died, a FIFO hung it: each is refused before it is
// read, with an error line for its request, and the run goes on.
TEST_F(BatchFaults, GridFilesThatAreNoRegularFileOrTooLargeGetAnErrorLine) {
  // Named by absolute paths: the tool works in its own data folder.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  std::ofstream(dir_ / "giant") << "x";
  fs::resize_file(dir_ / "giant", std::size_t{1} << 30);  // sparse
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir_.string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {"/dev/urandom", "is not a regular file"},
      {(dir_ / "fifo").string(), "is not a regular file"},
      {(dir_ / "giant").string(), "is larger than 9419 bytes"},
  };
  std::string input;
  for (const auto& c : cases) input += request(c.first).dump() + "\n";
  input += request().dump() + "\n";
  const test::ToolOutput r = test::runPredictTool(dir_, {"--json"}, input);
  EXPECT_EQ(r.status, 1) << "some lines were answered with an error" << r.err;
  const std::vector<json> out = lines(r.out);
  ASSERT_EQ(out.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_TRUE(out[i].contains("error")) << out[i];
    EXPECT_NE(out[i]["error"].get<std::string>().find(cases[i].second), std::string::npos) << out[i];
    EXPECT_EQ(out[i]["line"], i + 1);
  }
  EXPECT_TRUE(out.back().contains("bands")) << "the run went on";
}

TEST_F(BatchFaults, LinesLongerThanTheLimitGetAnErrorLineWithoutBeingHeld) {
  const std::size_t limit = kMaxRequestLineBytes;
  std::string manyArrays = "[";
  while (manyArrays.size() < limit + 10) manyArrays += "[],";
  manyArrays += "[]]";
  std::string justFits = "[" + std::string(limit - 2, ' ') + "]";
  ASSERT_EQ(justFits.size(), limit);
  const std::string input = manyArrays + "\n" + justFits + "\r\n" + manyArrays + "\r\n" + request().dump() + "\n" +
                            manyArrays;  // the last one without a line end
  const test::ToolOutput r = test::runPredictTool(dir_, {"--json"}, input);
  EXPECT_EQ(r.status, 1) << "some lines were answered with an error" << r.err;
  const std::vector<json> out = lines(r.out);
  ASSERT_EQ(out.size(), 5u);
  const std::string said = "the line is longer than " + std::to_string(limit) + " bytes";
  for (std::size_t i : {0u, 2u, 4u}) {
    EXPECT_EQ(out[i]["error"], said) << i;
    EXPECT_EQ(out[i]["line"], i + 1);
  }
  EXPECT_EQ(out[1]["error"], "a request must be a JSON object") << "a line of exactly the limit is read";
  EXPECT_TRUE(out[3].contains("bands"));
}

// A day of diagnostic dumps at 89.9 degrees is some 300 MB of text for one
// request: under a memory limit the request gets an error line and the
// next one its answer, instead of the tool dying with every later line.
TEST_F(BatchFaults, RequestThatRunsOutOfMemoryGetsAnErrorLineAndTheRunGoesOn) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
  json huge = request();
  huge["min_elevation"] = 89.9;
  huge["diagnostic"] = true;
  huge["long_path"] = true;
  huge["dx"] = {{"lat", -33}, {"lon", 151}};
  huge.erase("local_time");
  huge["utc_hours"] = "day";
  std::ofstream(dir_ / "in.txt") << huge.dump() << "\n" << request().dump() << "\n";
  const std::string cmd = "cd " + test::shellQuoted(dir_.string()) + " && ulimit -v 250000 && " +
                          test::shellQuoted(std::string(QUORIX_BINARY_DIR) + "/quorix87-predict") +
                          " --json < in.txt > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 1) << "one line was answered with an error" << test::slurp(dir_ / "err.txt");
  const std::vector<json> out = lines(test::slurp(dir_ / "out.txt"));
  ASSERT_EQ(out.size(), 2u) << test::slurp(dir_ / "err.txt");
  EXPECT_EQ(out[0]["error"], "not enough memory for this request");
  EXPECT_TRUE(out[1].contains("bands"));
}

// Positions as on the command line: a latitude of 7e32 once reached the
// locator arithmetic (found by the batch-line fuzzer).
TEST_F(BatchFaults, PositionsOffTheGlobeGetAnErrorLine) {
  const struct {
    const char* end;
    const char* key;
    double value;
    const char* said;
  } cases[] = {
      {"home", "lat", 7.7e32, "field \"lat\" of \"home\" must lie between -90 and 90"},
      {"dx", "lat", -90.5, "field \"lat\" of \"dx\" must lie between -90 and 90"},
      {"dx", "lon", 361, "field \"lon\" of \"dx\" must lie between -360 and 360"},
  };
  std::string input;
  for (const auto& c : cases) {
    json r = request();
    r[c.end][c.key] = c.value;
    input += r.dump();
    input += '\n';
  }
  json edge = request();
  edge["dx"] = {{"lat", -90}, {"lon", 360}};
  input += edge.dump() + "\n";
  const test::ToolOutput r = test::runPredictTool(dir_, {"--json"}, input);
  const std::vector<json> out = lines(r.out);
  ASSERT_EQ(out.size(), 4u) << r.err;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(out[i]["error"], cases[i].said);
  EXPECT_FALSE(out[3].contains("error")) << out[3];
}

TEST_F(BatchFaults, DefaultsFileThatIsADeviceOrFifoIsRefusedWithoutBlocking) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  for (const std::string& def : {std::string("/dev/zero"), (dir_ / "fifo").string(), dir_.string()}) {
    const test::ToolOutput r = test::runPredictTool(dir_, {"--lat", "1", "--lon", "2", "--def", def}, "");
    EXPECT_EQ(r.status, 1) << def;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << def << ": " << r.err;
  }
}

TEST_F(BatchFaults, OutputToAFullDeviceEndsWithAMessageAndStatus1) {
  const std::string tool = test::shellQuoted(std::string(QUORIX_BINARY_DIR) + "/quorix87-predict");
  // Every output path, the candidate lists (status 3 when written) too.
  for (const std::string args :
       {"--help", "--json < in.txt", "--lat 1 --lon 2", "--lat 1 --lon 2 --report", "--lat 1 --lon 2 --diagnostic",
        "--lat 1 --lon 2 --format csv", "--lat 1 --lon 2 --report --format json",
        "--lat 1 --lon 2 --report --format pdf", "--prefix KH", "--country a", "--prefix G --pick 99",
        "--area --step 10 --utc 3 --band 14", "--area --help"}) {
    std::ofstream(dir_ / "in.txt") << request().dump() << "\n";
    std::string cmd = "cd " + test::shellQuoted(dir_.string());
    cmd.append(" && ").append(tool).append(" ").append(args).append(" > /dev/full 2> err.txt");
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << args;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << args;
    const std::string err = test::slurp(dir_ / "err.txt");
    const std::size_t said = err.find("could not be written to standard output");
    EXPECT_NE(said, std::string::npos) << args << ": " << err;
    EXPECT_EQ(err.find("could not be written", said + 1), std::string::npos) << args << ": said twice: " << err;
  }
}

}  // namespace
}  // namespace quorix
