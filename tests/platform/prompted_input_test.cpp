// Prompted input: the prompt, the edited line, and "Redo from start".
#include <gtest/gtest.h>

#include <optional>

#include "platform/prompted_input.hpp"
#include "platform_session.hpp"

namespace quorix::test {
namespace {

// One typed line and the number it should give. An empty optional stands for an answer that is
// refused, which differs from 0, the value of an empty line.
struct NumberCase {
  const char* typed;
  std::optional<float> value;  // nullopt: Redo from start
};

class NumberAnswer : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberAnswer, ReadsOrAsksAgain) {
  const NumberCase c = GetParam();
  EXPECT_EQ(readNumberAnswer(c.typed), c.value) << "typed \"" << c.typed << "\"";
}

// Blanks around a number are dropped, and a line of blanks counts as empty and gives 0. Anything
// left over after the number refuses the whole line: "12x" does not become 12, and "1," is two
// items.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberAnswer,
    testing::Values(NumberCase{"", 0.0f}, NumberCase{"   ", 0.0f}, NumberCase{"42", 42.0f},
                    NumberCase{"  -7.5  ", -7.5f}, NumberCase{"1E3", 1000.0f}, NumberCase{".5", 0.5f},
                    NumberCase{"abc", std::nullopt}, NumberCase{"12x", std::nullopt},
                    NumberCase{"1,2", std::nullopt},   // an extra item
                    NumberCase{"1,", std::nullopt},    // an extra (empty) item
                    NumberCase{",", std::nullopt}, NumberCase{"\"5\"", std::nullopt},
                    NumberCase{"1e99", std::nullopt}));  // beyond single precision

struct TextCase {
  const char* typed;
  std::optional<std::string> value;
};

class TextAnswer : public testing::TestWithParam<TextCase> {};

TEST_P(TextAnswer, ReadsOrAsksAgain) {
  const TextCase c = GetParam();
  EXPECT_EQ(readTextAnswer(c.typed), c.value) << "typed \"" << c.typed << "\"";
}

// Blanks around unquoted text are dropped, those inside quotes stay, and a comma separates items
// only outside quotes. A missing closing quote is accepted, but after a closing quote only blanks
// may follow: "\"a\" " gives a, while "\"a\"b" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAnswer,
    testing::Values(TextCase{"", ""}, TextCase{"  United States  ", "United States"},
                    TextCase{"06-21", "06-21"}, TextCase{"\"a, b\"", "a, b"}, TextCase{"\" padded \"", " padded "},
                    TextCase{"\"open", "open"}, TextCase{"a,b", std::nullopt}, TextCase{"a,", std::nullopt},
                    TextCase{"\"a\"b", std::nullopt}, TextCase{"\"a\" ", "a"}));

TEST(PromptedInput, ShowsPromptEchoesAndMovesToNextLine) {
  Session s("45{ENTER}");
  s.p().locate(5, 1);
  EXPECT_EQ(s.p().inputNumber("Enter DX Lat(+N/-S)"), 45.0f);
  // The "? " comes from the input call, not from the prompt text; Enter then puts the cursor at
  // the start of the next row.
  EXPECT_EQ(s.row(5), "Enter DX Lat(+N/-S)? 45");
  EXPECT_EQ(s.p().cursorRow(), 6);
  EXPECT_EQ(s.p().cursorColumn(), 1);
}

TEST(PromptedInput, BackspaceAndEscapeEditTheLine) {
  // Backspace takes the 2 off "12" and the 3 follows, giving 13. Escape drops all of "junk" but
  // leaves the prompt, so "ok" is the entire answer.
  Session s("12{BKSP}3{ENTER}junk{ESC}ok{ENTER}");
  EXPECT_EQ(s.p().inputNumber(""), 13.0f);
  EXPECT_EQ(s.row(1), "? 13");
  EXPECT_EQ(s.p().inputText("Name "), "ok");
  EXPECT_EQ(s.row(2), "Name ? ok") << "Escape wiped the typed text from the screen too";
}

TEST(PromptedInput, BackspaceOnAnEmptyLineKeepsThePrompt) {
  // With nothing typed yet, the two backspaces must not eat into "N? ".
  Session s("{BKSP}{BKSP}7{ENTER}");
  EXPECT_EQ(s.p().inputNumber("N"), 7.0f);
  EXPECT_EQ(s.row(1), "N? 7");
}

TEST(PromptedInput, ExtendedKeysAreIgnored) {
  Session s("{F3}{LEFT}5{ENTER}");
  EXPECT_EQ(s.p().inputNumber(""), 5.0f);
}

TEST(PromptedInput, NonNumberPrintsRedoFromStartAndAsksAgain) {
  // Three answers: no number, one item too many, then a bare Enter, which is accepted as 0. Each
  // refusal takes a row for the message and repeats the full prompt below it.
  Session s("abc{ENTER}1,2{ENTER}{ENTER}");
  EXPECT_EQ(s.p().inputNumber("Select one (*1)"), 0.0f);
  EXPECT_EQ(s.row(1), "Select one (*1)? abc");
  EXPECT_EQ(s.row(2), "Redo from start");
  EXPECT_EQ(s.row(3), "Select one (*1)? 1,2");
  EXPECT_EQ(s.row(4), "Redo from start");
  EXPECT_EQ(s.row(5), "Select one (*1)?");
}

TEST(PromptedInput, TextWithExtraItemIsRedone) {
  Session s("a,b{ENTER}\"a,b\"{ENTER}");
  EXPECT_EQ(s.p().inputText("Enter Country Name "), "a,b");
  EXPECT_EQ(s.row(2), "Redo from start");
}

TEST(PromptedInput, LongAnswerWrapsAndBackspaceReturnsToTheRowAbove) {
  // The "? " leaves room for 78 characters on row 1, so two of the 80 land on row 2. The
  // backspaces remove exactly those two, and the y takes the first column of row 2.
  std::string keys = std::string(80, 'x') + "{BKSP}{BKSP}y{ENTER}";
  Session s(keys);
  const std::string got = s.p().inputText("");  // "? " then 80 characters reach row 2
  EXPECT_EQ(got, std::string(78, 'x') + "y");
  EXPECT_EQ(s.row(1), "? " + std::string(78, 'x'));
  EXPECT_EQ(s.row(2), "y");
}

TEST(PromptedInput, LineIsLimitedTo255Characters) {
  // The 45 characters beyond the limit are dropped, yet Enter still ends the input.
  Session s(std::string(300, '9') + "{ENTER}");
  EXPECT_EQ(s.p().inputText("").size(), 255u);
}

TEST(PromptedInput, ScriptUsedUpEndsWithStatus2) {
  // No Enter follows the digits, so the script runs dry in the middle of the line; the half-typed
  // 12 must not be returned as an answer.
  Session s("12");
  try {
    s.p().inputNumber("");
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), 2);
  }
}

}  // namespace
}  // namespace quorix::test
