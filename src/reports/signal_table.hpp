#pragma once
// The signal prediction tables: how the bands a prediction lists are
// written, on the screen (at most 7 bands, two rows each) and on the
// printer (at most 20).  When no band qualifies, the best of a bad lot is
// shown instead.
#include <string>
#include <vector>

#include "core/printer_sink.hpp"
#include "core/records.hpp"
#include "prediction/band_choice.hpp"

namespace quorix {

// The screen table as printed from row 5, column 1, every line with a line end.
std::vector<std::string> screenSignalTableLines(const SignalTableInput& in);

// The printed table that follows each hour line of the 24-hour report.
void printSignalTable(PrinterSink& printer, const SignalTableInput& in);

}  // namespace quorix
