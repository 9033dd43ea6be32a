#include "core/text_item_reader.hpp"

#include "core/text_format.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace quorix {
namespace {

// An expected item: a text read with readText, a number with readNumber.
using Item = std::variant<std::string, float>;

struct ReadCase {
  const char* name;
  std::string data;
  std::vector<Item> items;
};

// Reads the items in order and then expects the end of the data.
void expectItems(const ReadCase& c) {
  SCOPED_TRACE(c.name);
  TextItemReader reader(c.data);
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    ASSERT_FALSE(reader.atEnd()) << "item " << i;
    if (const auto* text = std::get_if<std::string>(&c.items[i])) {
      EXPECT_EQ(reader.readText(), *text) << "item " << i;
    } else {
      EXPECT_EQ(reader.readNumber(), std::get<float>(c.items[i])) << "item " << i;
    }
  }
  EXPECT_TRUE(reader.atEnd());
}

TEST(TextItemReader, SeparatorsAndLineEnds) {
  using S = std::string;
  const ReadCase cases[] = {
      // A record of the atlas file, on one line and spread over lines.
      {"record on one line", "K,37.5,95.0,United States\r\n", {S("K"), 37.5f, 95.0f, S("United States")}},
      {"record over lines", "K\r\n 37.5\r\n95\r\nUnited States\r\n", {S("K"), 37.5f, 95.0f, S("United States")}},
      // A number ends at a blank; a text keeps inner blanks, drops trailing ones.
      {"numbers by blanks", "1 2,3\r\n4", {1.0f, 2.0f, 3.0f, 4.0f}},
      {"text keeps inner blanks", "  Hello World  , x", {S("Hello World"), S("x")}},
      {"text takes a line of numbers", "12 34\r\n", {S("12 34")}},
      // Blanks and at most one comma after an item.
      {"blanks then comma", " 14 ,           20 ,           Hor,           0 \r\n", {14.0f, 20.0f, S("Hor"), 0.0f}},
      {"blank comma blank", " 100 ,          3           ,             1 \r\n", {100.0f, 3.0f, 1.0f}},
      {"zone-separated", " 51.5         -.1           120          5 \r\n", {51.5f, -0.1f, 120.0f, 5.0f}},
      // Two commas hold an empty item; a comma before a line end does not.
      {"empty text between commas", "a,,b", {S("a"), S(""), S("b")}},
      {"empty number between commas", "1 ,, 2", {1.0f, 0.0f, 2.0f}},
      {"comma before line end", "a,\r\nb,\r\n", {S("a"), S("b")}},
      {"blank lines skipped", "\r\n\r\n  abc\r\n\r\n", {S("abc")}},
      // Line ends: CR LF, LF alone, CR alone.
      {"LF lines", "abc\ndef\n1\n", {S("abc"), S("def"), 1.0f}},
      {"CR lines", "abc\rdef\r2", {S("abc"), S("def"), 2.0f}},
      {"tabs are blanks", "\t1\t2\t,\tx\t", {1.0f, 2.0f, S("x")}},
      // A Ctrl-Z ends the data.
      {"ctrl-z", "1,2\r\n\x1a" "3,4", {1.0f, 2.0f}},
  };
  for (const auto& c : cases) expectItems(c);
}

TEST(TextItemReader, QuotedItems) {
  using S = std::string;
  const ReadCase cases[] = {
      {"comma inside quotes", "K,37.5,95,\"United States, of America\"\r\nG,51,0,England",
       {S("K"), 37.5f, 95.0f, S("United States, of America"), S("G"), 51.0f, 0.0f, S("England")}},
      {"blanks inside quotes kept", "\"  a  \"  , b", {S("  a  "), S("b")}},
      // After the closing quote the item ends; what follows starts the next.
      {"quoted items back to back", "\"A, B\"\"C, D\"\"42\"", {S("A, B"), S("C, D"), S("42")}},
      // An unterminated quote runs to the line end only.
      {"unterminated quote", "\"abc\r\ndef\"\r\n", {S("abc"), S("def\"")}},
      {"empty quotes", "\"\",x", {S(""), S("x")}},
  };
  for (const auto& c : cases) expectItems(c);
}

// The classic reference example: an item runs to the comma, the blank
// after a comma is skipped, the number ends the line.
TEST(TextItemReader, ClassicWrittenLineReadsAsThreeItems) {
  expectItems({"camera", "CAMERA, AUTOFOCUSSeptember 20, 198542\r\n",
               {std::string("CAMERA"), std::string("AUTOFOCUSSeptember 20"), 198542.0f}});
}

TEST(TextItemReader, NumberForms) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1E3", 1000.0f},   {"-2.5e-2", -0.025f}, {"1.5D2", 150.0f}, {"+7", 7.0f},
      {".5", 0.5f},       {"5.", 5.0f},         {"-.1", -0.1f},    {"0.1", 0.1f},
      {"179.9", 179.9f},  {"1E+07", 1e7f},      {"1.1E-07", 1.1e-7f},
      {"16777217", 16777216.0f},  // nearest single
      {"3.402823E+38", 3.402823e38f},
      {"1e-50", 0.0f},  // below the single range: zero
      {"000012", 12.0f},
  };
  for (const auto& c : cases) {
    TextItemReader reader(c.text);
    EXPECT_EQ(reader.readNumber(), c.value) << c.text;
    EXPECT_TRUE(reader.atEnd()) << c.text;
  }
}

TEST(TextItemReader, NotANumberIsAnErrorWithItsLine) {
  const char* bad[] = {"abc", "inf", "nan", "0x10", "1e", "1e+", "1.2.3", "12abc", "-", ".", "--1", "1e5x",
                       "\"12\"", "1e39", "-1e39", "1,5x"};
  for (const char* text : bad) {
    const std::string data = std::string("1\r\n2\n\n ") + text + " 7";
    TextItemReader reader(data);
    EXPECT_EQ(reader.readNumber(), 1.0f);
    EXPECT_EQ(reader.readNumber(), 2.0f);
    if (std::string(text) == "1,5x") {
      EXPECT_EQ(reader.readNumber(), 1.0f);  // the comma ends the first item
    }
    try {
      reader.readNumber();
      ADD_FAILURE() << "no error for " << text;
    } catch (const ItemReadError& e) {
      EXPECT_EQ(e.kind(), ItemReadError::Kind::NotANumber) << text;
      EXPECT_EQ(e.line(), 4) << text;
      EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
    // The bad item is consumed: reading goes on with the next one.
    EXPECT_EQ(reader.readNumber(), 7.0f) << text;
  }
}

TEST(TextItemReader, ReadingPastTheEndIsAnError) {
  const struct {
    const char* data;
    int itemsBefore;
    int line;
  } cases[] = {
      {"", 0, 1},
      {"  \r\n  \r\n", 0, 3},
      {"a,b\r\n", 2, 2},
      {"a,b,\r\n", 2, 2},
      {"a\r\n\x1a" "b", 1, 2},
  };
  for (const auto& c : cases) {
    TextItemReader reader(c.data);
    for (int i = 0; i < c.itemsBefore; ++i) reader.readText();
    EXPECT_TRUE(reader.atEnd()) << c.data;
    for (int kind = 0; kind < 2; ++kind) {
      try {
        if (kind == 0) reader.readText();
        else reader.readNumber();
        ADD_FAILURE() << "no error for " << c.data;
      } catch (const ItemReadError& e) {
        EXPECT_EQ(e.kind(), ItemReadError::Kind::PastEnd) << c.data;
        EXPECT_EQ(e.line(), c.line) << c.data;
      }
    }
  }
}

TEST(TextItemReader, ItemsAreCutTo255Characters) {
  const std::string longText(300, 'x');
  const std::string longNumber = "1" + std::string(299, '0');  // cut to 1E+254: too large
  TextItemReader reader(longText + ",next\r\n\"" + longText + "\",2\r\n" + longNumber + " 3");
  EXPECT_EQ(reader.readText(), std::string(255, 'x'));
  EXPECT_EQ(reader.readText(), "next");
  EXPECT_EQ(reader.readText(), std::string(255, 'x'));
  EXPECT_EQ(reader.readNumber(), 2.0f);
  EXPECT_THROW(reader.readNumber(), ItemReadError);
  EXPECT_EQ(reader.readNumber(), 3.0f);
}

// The cut comes first, then an unquoted text loses its trailing blanks, so
// it never ends in a blank; a quoted one keeps the blank the cut left.
TEST(TextItemReader, AnUnquotedTextCutAfterABlankLosesTheBlank) {
  const std::string head = "H\"" + std::string(252, 'a');  // 254 characters, then a blank at the cut
  const std::string tail = " " + std::string(20, 'b');
  TextItemReader reader(head + tail + ",next\r\n\"" + std::string(254, 'a') + tail + "\"");
  EXPECT_EQ(reader.readText(), head);
  EXPECT_EQ(reader.readText(), "next");
  EXPECT_EQ(reader.readText(), std::string(254, 'a') + " ");
}

TEST(TextItemReader, LineFollowsTheReadPosition) {
  TextItemReader reader("a\r\nb\nc\rd\r\n\r\ne");
  const int lines[] = {1, 2, 3, 4, 6};
  for (int expected : lines) {
    reader.readText();
    EXPECT_EQ(reader.line(), expected);
  }
}

// The settings file is written with numberItem and zone steps and read
// back with the reader: values with at most six significant digits (all the
// program's typed tenths and hundredths) must come back as the same single.
TEST(TextItemReader, NumbersAsWrittenReadBackUnchanged) {
  std::vector<float> values;
  for (int i = -1800; i <= 1800; ++i) values.push_back(static_cast<float>(i) / 10.0f);
  for (int i = 0; i <= 30000; i += 7) values.push_back(static_cast<float>(i) / 100.0f);
  for (float v : {1e-7f, 1.5e-9f, 2.5e12f, -3e30f, 0.03125f}) values.push_back(v);
  std::string text;
  for (float v : values) {
    const std::string item = numberItem(v);
    text += item + "," + zoneStep(item.size() + 1);
  }
  TextItemReader reader(text);
  for (float v : values) ASSERT_EQ(reader.readNumber(), v) << numberItem(v);
  EXPECT_TRUE(reader.atEnd());
}

TEST(ParseNumberItem, EmptyTextIsZero) {
  float value = 1.0f;
  EXPECT_TRUE(parseNumberItem("", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(parseNumberItem(" 1", value));  // blanks belong to the reader
}

}  // namespace
}  // namespace quorix
