#include "platform/terminal/terminal_answers.hpp"

#include <gtest/gtest.h>

namespace quorix {
namespace {

TEST(TerminalAnswers, QuestionsEndWithTheDeviceAttributes) {
  EXPECT_EQ(terminalQuestions(true), "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[?2;1;0S\x1b[c");
  EXPECT_EQ(terminalQuestions(false), "\x1b[16t\x1b[c") << "no kitty or sixel-size query where it would be printed";
}

TEST(TerminalAnswers, RepliesAreTakenOutAndKeysStay) {
  struct Case {
    const char* what;
    std::string input;
    std::string left;  // what stays for the key decoder
    TerminalAnswers expected;
  };
  const Case cases[] = {
      {"VT340-like with sixel", "\x1b[?63;1;2;4;6;9;15;22c", "", {true, true, false, 0, 0}},
      {"xterm without sixel", "\x1b[?1;2c", "", {true, false, false, 0, 0}},
      {"14 is not 4", "\x1b[?62;14c", "", {true, false, false, 0, 0}},
      {"keys typed before and after the answer", "ab\x1b[?64;4cq", "abq", {true, true, false, 0, 0}},
      {"kitty: OK, cell size, attributes",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c",
       "",
       {true, false, true, 10, 20}},
      {"kitty query refused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", "", {true, false, false, 0, 0}},
      {"an answer still coming", "\x1b[?62;4", "\x1b[?62;4", {false, false, false, 0, 0}},
      {"a function key is no answer", "\x1bOP\x1b[?1;2c", "\x1bOP", {true, false, false, 0, 0}},
      {"an unrelated report of size 8 is no cell size",
       "\x1b[8;40;100t",
       "\x1b[8;40;100t",
       {false, false, false, 0, 0}},
      {"a cell size of zero is none", "\x1b[6;0;0t", "", {false, false, false, 0, 0}},
      {"the largest sixel image", "\x1b[?2;0;800;480S\x1b[?63;4c", "", {true, true, false, 0, 0, 800, 480}},
      {"no sixel size known", "\x1b[?2;3;0S\x1b[?63;4c", "", {true, true, false, 0, 0, 0, 0}},
      {"a sixel size still coming", "\x1b[?2;0;80", "\x1b[?2;0;80", {false, false, false, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::string input = c.input;
    TerminalAnswers a;
    takeTerminalAnswers(input, a);
    EXPECT_EQ(input, c.left) << c.what;
    EXPECT_EQ(a.complete, c.expected.complete) << c.what;
    EXPECT_EQ(a.sixel, c.expected.sixel) << c.what;
    EXPECT_EQ(a.kitty, c.expected.kitty) << c.what;
    EXPECT_EQ(a.cellWidth, c.expected.cellWidth) << c.what;
    EXPECT_EQ(a.cellHeight, c.expected.cellHeight) << c.what;
    EXPECT_EQ(a.sixelWidth, c.expected.sixelWidth) << c.what;
    EXPECT_EQ(a.sixelHeight, c.expected.sixelHeight) << c.what;
  }
}

TEST(TerminalAnswers, AnAnswerSplitOverTwoReadsIsTakenWhenWhole) {
  std::string input = "\x1b_Gi=31;O";
  TerminalAnswers a;
  takeTerminalAnswers(input, a);
  EXPECT_FALSE(a.kitty);
  input += "K\x1b\\\x1b[?1;4c";
  takeTerminalAnswers(input, a);
  EXPECT_TRUE(a.kitty);
  EXPECT_TRUE(a.sixel);
  EXPECT_TRUE(input.empty());
}

}  // namespace
}  // namespace quorix
