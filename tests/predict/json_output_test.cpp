// How the JSON mode hands its results out: gathered into large writes
// while more input is waiting, at once when the caller has sent all it has.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "predict/json_mode.hpp"

namespace quorix {
namespace {

const std::string kRequest =
    R"({"method": 2, "home": {"lat": 40, "lon": -75}, "dx": {"lat": 51, "lon": 0}, "long_path": false,)"
    R"( "month": 3, "day": 21, "local_time": 7, "ssn": 100, "min_elevation": 3, "power": 100, "sea": "sea",)"
    R"( "bands": [{"freq": 14, "home_height": 10, "home_pol": "Hor", "home_gain": 0, "dx_height": 10,)"
    R"( "dx_pol": "Hor", "dx_gain": 0}]})";

// Counts the writes that reach it and the line ends written so far.
class CountingOutput : public std::streambuf {
 public:
  int writes = 0;
  std::string text;

 protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ++writes;
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) xsputn(reinterpret_cast<const char*>(&c), 1);
    return c;
  }
};

// A caller that sends some lines and then waits: it has nothing more until
// the answers to those lines have been written.
class OneLineAtATime : public std::streambuf {
 public:
  // Each of sends is sent at once (one line, or several with their ends).
  OneLineAtATime(std::vector<std::string> sends, const CountingOutput& out) : sends_(std::move(sends)), out_(out) {}
  std::vector<int> answersSeenBeforeEachSend;

 protected:
  int_type underflow() override {
    if (next_ == sends_.size()) return traits_type::eof();
    int answers = 0;
    for (char c : out_.text) answers += c == '\n';
    answersSeenBeforeEachSend.push_back(answers);
    current_ = sends_[next_++] + "\n";
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }
  std::streamsize showmanyc() override { return next_ == sends_.size() ? -1 : 0; }

 private:
  std::vector<std::string> sends_;
  const CountingOutput& out_;
  std::size_t next_ = 0;
  std::string current_;
};

// On the calling thread and on workers alike: a first burst of lines
// spreads over the workers, and the lines sent one at a time after it are
// answered on them.
TEST(JsonOutput, AnInteractiveCallerGetsEachAnswerBeforeSendingMore) {
  std::string burst = kRequest;
  for (int i = 1; i < 40; ++i) burst += "\n" + kRequest;
  for (int threads : {1, 4}) {
    CountingOutput outBuf;
    std::ostream out(&outBuf);
    OneLineAtATime inBuf({kRequest, burst, kRequest, "{", "", kRequest}, outBuf);
    std::istream in(&inBuf);
    std::ostringstream err;
    EXPECT_EQ(runJsonMode(in, out, err, threads), 1) << err.str();  // the "{" line is answered with an error
    // The blank line has no answer of its own.
    EXPECT_EQ(inBuf.answersSeenBeforeEachSend, (std::vector<int>{0, 1, 41, 42, 43, 43})) << threads << " threads";
  }
}

TEST(JsonOutput, WaitingInputIsAnsweredInLargeWrites) {
  std::string input;
  for (int i = 0; i < 2000; ++i) input += kRequest + "\n";
  for (int threads : {1, 4}) {
    std::istringstream in(input);
    CountingOutput outBuf;
    std::ostream out(&outBuf);
    std::ostringstream err;
    EXPECT_EQ(runJsonMode(in, out, err, threads), 0) << err.str();
    int lines = 0;
    for (char c : outBuf.text) lines += c == '\n';
    EXPECT_EQ(lines, 2000);
    // About 64 KiB a write (a result line here is about 150 bytes).
    EXPECT_LE(outBuf.writes, static_cast<int>(outBuf.text.size() / (std::size_t{60} * 1024)) + 2)
        << outBuf.text.size() << " bytes, " << threads << " threads";
  }
}

}  // namespace
}  // namespace quorix
