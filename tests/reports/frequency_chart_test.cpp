#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/line_printer.hpp"
#include "reports/frequency_chart.hpp"
#include "recording_printer.hpp"

namespace quorix {
namespace {

using Marks = std::vector<std::pair<int, std::string>>;

Marks rowMarks(float muf) {
  test::RecordingPrinter printer;
  printChartRow(printer, 1, muf);
  return printer.placedTexts();
}

TEST(FrequencyChartRow, MarksSitOnTheMegahertzColumns) {
  struct Case {
    const char* what;
    float muf;
    Marks marks;  // the hour item at column 10, then the marks
  };
  const Case cases[] = {
      // F90 = 8.85, F10 = 11.49: dashes 7, 8, 9, the asterisk at 10, a dash at 11.
      {"MUF 10", 10.0f, {{10, " 0 "}, {27, "-"}, {28, "-"}, {29, "-"}, {30, "*"}, {31, "-"}}},
      // F90 = 1.77, F10 = 2.30: no upper dash since floor(2.80) = 2.
      {"MUF 2", 2.0f, {{10, " 0 "}, {20, "-"}, {21, "-"}, {22, "*"}}},
      // Below 0.5 the lower run is the dash at -1 MHz, left of the scale's 0.
      {"MUF 0.3", 0.3f, {{10, " 0 "}, {19, "-"}, {20, "*"}}},
      {"MUF 0.49 rounds to 0", 0.49f, {{10, " 0 "}, {19, "-"}, {20, "*"}, {21, "-"}}},
      {"MUF 0.5 rounds to 1", 0.5f, {{10, " 0 "}, {19, "-"}, {20, "-"}, {21, "*"}}},
      {"MUF 1.12", 1.12f, {{10, " 0 "}, {19, "-"}, {20, "-"}, {21, "*"}}},
      {"MUF 1.4 gains an upper dash", 1.4f, {{10, " 0 "}, {20, "-"}, {21, "*"}, {22, "-"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowMarks(c.muf), c.marks) << c.what;
}

TEST(FrequencyChartRow, HighMufRunsPastTheScale) {
  const Marks marks = rowMarks(45.0f);  // F90 = 39.82, F10 = 51.72
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[1], (std::pair<int, std::string>{58, "-"}));     // 38 MHz
  EXPECT_EQ(marks[8], (std::pair<int, std::string>{65, "*"}));     // 45 MHz
  EXPECT_EQ(marks.back(), (std::pair<int, std::string>{72, "-"})); // 52 MHz
}

// The printed rows through the real printer model: each row is ended by the
// next row's move to column 10.
TEST(FrequencyChart, PageThroughThePrinterModel) {
  LinePrinter printer;
  printer.setWidth(128);
  PathHeader header{"Short", buildTitle("G", "England"), 5705.8f, 51.09f};
  HourlyMufList muf{};
  muf[1] = 10.0f;
  muf[2] = 2.0f;
  muf[3] = 0.3f;
  printFrequencyChart(printer, header, 6.05f, "21 Mar  07:00 Local .. Sunspot Number =  100", muf, 3);
  auto blanks = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const std::string scale = blanks(19) + "0    5   10   15   20   25   30   35   40 MHZ\r\n";
  const std::string axis = ":----:----:----:----:----:----:----:----:\r\n";
  const std::string expected = "Predicting Short Path to" + buildTitle("G", "England") + "\r\n" +
                               "Range= 5706km, 3084nmAz=  51 El=  6.1 deg\r\n" +
                               "21 Mar  07:00 Local .. Sunspot Number =  100\r\n" + "\r\n\r\n" + scale +
                               blanks(9) + "UTC" + blanks(7) + axis +
                               blanks(9) + " 0 " + blanks(14) + "---*-\r\n" +
                               blanks(9) + " 1 " + blanks(7) + "--*\r\n" +
                               blanks(9) + " 2 " + blanks(6) + "-*\r\n" +
                               blanks(19) + axis + scale + "\r\n" +
                               blanks(24) + "* = MAXIMUM USABLE FREQUENCY\r\n" + "\r\n" +
                               blanks(14) + "FREQUENCY DATA SHOWING MUF AND RANGE FROM F(90%) TO F(10%)\r\n" + "\f";
  EXPECT_EQ(printer.bytes(), expected);
}

}  // namespace
}  // namespace quorix
