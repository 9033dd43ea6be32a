#include "core/text_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace quorix {
namespace {

// The double a stored single holds.
constexpr double single(float x) { return static_cast<double>(x); }

struct FieldCase {
  const char* tmpl;
  double value;
  const char* expected;
};

// One number field: rounding on the exact binary value of the stored
// single, ties away from zero, the sign position, the "0" before the point
// and the "%" overflow.
TEST(FormatUsing, NumberFieldRoundsTheStoredValue) {
  const FieldCase cases[] = {
      // Stored singles just below / above a decimal half.
      {"#.##", single(0.255f), "0.25"},  // 0.25499999523
      {"##.#", single(7.05f), " 7.1"},   // 7.0500001907 (the double 7.05 would give 7.0)
      {"##.#", single(9.95f), " 9.9"},   // 9.9499998093
      {"##.#", single(21.35f), "21.4"},  // 21.350000381
      {"####", single(104.96f), " 105"},
      // Exact binary ties go away from zero, not to even.
      {"#", 2.5, "3"},
      {"#", 0.5, "1"},
      {"##", -2.5, "-3"},
      {"#.##", 0.125, "0.13"},
      {"####", single(1234.5f), "1235"},
      // Sign: a negative that rounds to zero keeps its minus; zero has none.
      {"##.#", single(-0.04f), "-0.0"},
      {"##", single(-0.4f), "-0"},
      {"##.#", 0.0, " 0.0"},
      {"##.#", -0.0, " 0.0"},
      {"#####.#", single(-1234.56f), "-1234.6"},
      // The "0" before the point is printed when there is room for it.
      {"##.##", single(0.78f), " 0.78"},
      {"#.#", single(0.25f), "0.3"},
      {"#.#", single(-0.25f), "-.3"},
      {".##", single(0.5f), ".50"},
      {"#", single(0.4f), "0"},
      // Too wide: "%" and the whole number, with the field's decimals.
      {"##.##", single(111.22f), "%111.22"},
      {".##", single(0.999f), "%1.00"},  // overflow caused by the rounding itself
      {"###", single(-99.5f), "%-100"},
      {"#", single(-0.5f), "%-1"},
      {".#", single(-0.5f), "%-.5"},
      {"####", single(1e6f), "%1000000"},
      {"##.#", single(99.96f), "%100.0"},
      // A point with no "#" after it is part of the field.
      {"##.", single(12.6f), "13."},
      // Exact at every size: up to 19 decimals and 128 bits the rounding is
      // done in integers, past them on the whole decimal expansion.
      {"#.###################", 0.1, "0.1000000000000000056"},
      {"#.####################", 0.1, "0.10000000000000000555"},
      {"#", 0x1p80, "%1208925819614629174706176"},
      {"#", 1e40, "%10000000000000000303786028427003666890752"},
      {"#.#", 5e-324, "0.0"},
      {"##", std::numeric_limits<double>::quiet_NaN(), "%NAN"},
      {"##", -std::numeric_limits<double>::infinity(), "%-INF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.tmpl, {c.value}), c.expected) << c.tmpl << " with " << c.value;
  }
}

struct TemplateCase {
  const char* tmpl;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(FormatUsing, FillsTemplatesInOrder) {
  using S = std::string;
  const TemplateCase cases[] = {
      // Text fields: "\" n blanks "\" is n + 2 wide, cut or padded; "&" whole.
      {R"(\   \)", {S("LOOK"), S("OUT"), S("!!")}, "LOOK OUT  !!   "},
      {R"(\\)", {S("Monday")}, "Mo"},
      {R"(\\)", {S("")}, "  "},
      {"File & not Found on Current Drive", {S("QUORIX.ATL")}, "File QUORIX.ATL not Found on Current Drive"},
      // Templates as the program uses them: literal text kept exactly,
      // periods that are not part of a field stay literal.
      {R"(\\ \  \ \\:\\ Local .. Sunspot Number = ####)",
       {S("07"), S("January"), S("14"), S("05"), 123.4f},
       "07 Janu 14:05 Local .. Sunspot Number =  123"},
      {"Fmuf=##.# Fluf=##.# F-Ecof=##.# MHz ## Hops", {21.35f, 7.05f, -0.04f, 3.0}, "Fmuf=21.4 Fluf= 7.1 F-Ecof=-0.0 MHz  3 Hops"},
      {"Range=#####km,#####nm", {1234.5f, 1234.5f / 1.85f}, "Range= 1235km,  667nm"},
      {"Enter Graphics Type ( 1-## )", {6.0}, "Enter Graphics Type ( 1- 6 )"},
      {" ##    ##.#  \\   \\", {1.0, 14.0, S("Vert")}, "  1    14.0  Vert "},
      {"100% ##", {5.0}, "100%  5"},
      {R"(a\b ##)", {5.0}, R"(a\b  5)"},  // a backslash without a partner is literal
      // More values than fields: the template is used again from its start.
      {"Numbers with plus signs +###  ", {441.0, 99.9f}, "Numbers with plus signs +441  Numbers with plus signs +100  "},
      {"##.##   ", {10.2f, 5.3f, 66.789f, 0.234f}, "10.20    5.30   66.79    0.23   "},
      {" ###.##", {0.245f, 0.255f, 0.265f, 0.275f, 0.285f}, "   0.25   0.25   0.26   0.28   0.28"},
      // Values run out: literal text up to the next field, then stop.
      {"Error ## occurred!!", {35.0}, "Error 35 occurred!!"},
      {"A=## B=## C=##", {1.0}, "A= 1 B="},
      {"A=## B=##", {1.0, 2.0, 3.0}, "A= 1 B= 2A= 3 B="},
      {"##", {}, ""},
      // No field at all: printed once, the values are not used.
      {"Hello", {1.0, 2.0}, "Hello"},
      {"", {1.0}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatUsing(c.tmpl, c.args), c.expected) << c.tmpl;
  }
}

TEST(FormatUsing, AValueOfTheWrongKindIsRefused) {
  EXPECT_THROW(formatUsing("##", {std::string("12")}), std::invalid_argument);
  EXPECT_THROW(formatUsing("&", {1.0}), std::invalid_argument);
  EXPECT_THROW(formatUsing(R"(\ \)", {1.0}), std::invalid_argument);
}

TEST(FormatUsing, NumberFieldMatchesTheTemplateField) {
  EXPECT_EQ(numberField(single(7.05f), 2, true, 1), formatUsing("##.#", {single(7.05f)}));
  EXPECT_EQ(numberField(-3.0, 3, false, 0), formatUsing("###", {-3.0}));
  EXPECT_EQ(numberField(0.5, 0, true, 2), formatUsing(".##", {0.5}));
}

struct PlainCase {
  float value;
  const char* expected;
};

// At most seven significant digits of the exact stored value, trailing
// zeros dropped, no zero before the point, exponent form beyond plain
// seven-digit decimal.
TEST(PlainNumber, SevenSignificantDigitsShortestForm) {
  const PlainCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {0.5f, ".5"},
      {-0.5f, "-.5"},
      {-0.123f, "-.123"},
      {12.0f, "12"},
      {100.0f, "100"},
      {179.9f, "179.9"},           // 179.899993896
      {-99 * 0.1f, "-9.900001"},   // -9.90000057220
      {0.1f, ".1"},
      {1.0f / 3.0f, ".3333333"},
      {2.0f / 3.0f, ".6666667"},
      {123456.7f, "123456.7"},
      {1234567.8f, "1234568"},
      {9999999.0f, "9999999"},
      {1.9999999f, "2"},        // 1.99999988079: the rounding carries
      {0.001f, ".001"},
      {1e-6f, ".000001"},
      {1.1e-6f, ".0000011"},
      // Exponent forms.
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {10000005.0f, "1.000001E+07"},  // an exact tie goes up
      {16777216.0f, "1.677722E+07"},
      {1e-7f, "1E-07"},
      {1.1e-7f, "1.1E-07"},
      {1.0f / 81.0f, "1.234568E-02"},  // plain would need eight digits
      {0.01234567f, "1.234567E-02"},
      {-1e-13f, "-1E-13"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plainNumber(c.value), c.expected) << c.value;
  }
}

TEST(PlainNumber, ItemFormsAddTheSignBlankAndTrailingBlank) {
  const struct {
    float value;
    const char* text;
    const char* item;
  } cases[] = {
      {5.0f, " 5", " 5 "},
      {-5.0f, "-5", "-5 "},
      {0.0f, " 0", " 0 "},
      {-0.0f, " 0", " 0 "},
      {0.5f, " .5", " .5 "},
      {-0.5f, "-.5", "-.5 "},
      {-75.0f, "-75", "-75 "},
      {12345678.0f, " 1.234568E+07", " 1.234568E+07 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.value), c.text) << c.value;
    EXPECT_EQ(numberItem(c.value), c.item) << c.value;
  }
}

TEST(ZoneStep, MovesToTheNextMultipleOfFourteenWithAtLeastOneBlank) {
  const struct {
    std::size_t column;
    std::size_t blanks;
  } cases[] = {{0, 14}, {1, 13}, {13, 1}, {14, 14}, {15, 13}, {27, 1}, {28, 14}, {70, 14}};
  for (const auto& c : cases) {
    EXPECT_EQ(zoneStep(c.column), std::string(c.blanks, ' ')) << c.column;
  }
}

}  // namespace
}  // namespace quorix
