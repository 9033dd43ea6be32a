#include "reports/frequency_chart.hpp"

#include <cmath>

#include "core/text_format.hpp"

namespace quorix {

namespace {
const char* const kScale = "0    5   10   15   20   25   30   35   40 MHZ";
const char* const kAxis = ":----:----:----:----:----:----:----:----:";

// Frequency f MHz is printed at column 20 + f.
constexpr int kZeroColumn = 20;

void markAt(PrinterSink& printer, int mhz, const char* mark) {
  printer.moveToColumn(mhz + kZeroColumn);
  printer.print(mark);
}
}  // namespace

void printChartRow(PrinterSink& printer, int k, float muf) {
  const float f90 = muf / 1.13f;
  const float f10 = muf / 0.87f;
  printer.moveToColumn(10);
  printer.print(numberItem(static_cast<float>(k - 1)));
  const int m = static_cast<int>(std::floor(muf + 0.5f));
  for (int j = static_cast<int>(std::floor(f90)) - 1; j <= m - 1; ++j) markAt(printer, j, "-");
  markAt(printer, m, "*");
  const int upper = static_cast<int>(std::floor(f10 + 0.5f));
  for (int j = m + 1; j <= upper; ++j) markAt(printer, j, "-");
}

void printFrequencyChart(PrinterSink& printer, const PathHeader& header, float elevation,
                         const std::string& statusLine, const HourlyMufList& muf, int count) {
  printer.print(headingText(header.direction));
  printer.printLine(header.title);
  printer.print(rangeLineText(header.rangeKm));
  printer.printLine(azimuthLineText(header.azimuth, elevation));
  printer.printLine(statusLine);
  printer.newLine();
  printer.newLine();
  printer.moveToColumn(20);
  printer.printLine(kScale);
  printer.moveToColumn(10);
  printer.print("UTC");
  printer.moveToColumn(20);
  printer.printLine(kAxis);
  for (int k = 1; k <= count; ++k) printChartRow(printer, k, muf.at(static_cast<std::size_t>(k)));
  printer.moveToColumn(20);
  printer.printLine(kAxis);
  printer.moveToColumn(20);
  printer.printLine(kScale);
  printer.newLine();
  printer.moveToColumn(25);
  printer.printLine("* = MAXIMUM USABLE FREQUENCY");
  printer.newLine();
  printer.moveToColumn(15);
  printer.printLine("FREQUENCY DATA SHOWING MUF AND RANGE FROM F(90%) TO F(10%)");
  printer.formFeed();
}

}  // namespace quorix
