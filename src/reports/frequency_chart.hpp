#pragma once
// The last page of the printed 24-hour report: the path MUF of each UTC hour
// as an asterisk on a 0-40 MHz scale, one character per MHz, with dashes from
// F(90%) below it to F(10%) above it.  Rows are ended by the printer's
// column-move rule: the next row's move to column 10 starts a new line.
#include <array>

#include "core/printer_sink.hpp"
#include "reports/path_header.hpp"

namespace quorix {

// Entries 1..N hold the Fmuf of UTC hour k - 1; entry 0 is never used.
using HourlyMufList = std::array<float, 26>;

void printFrequencyChart(PrinterSink& printer, const PathHeader& header, float elevation,
                         const std::string& statusLine, const HourlyMufList& muf, int count);

// One chart row (hour k - 1) without its line end.
void printChartRow(PrinterSink& printer, int k, float muf);

}  // namespace quorix
