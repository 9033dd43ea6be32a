#pragma once
// The signal prediction tables: which bands a prediction lists and how each
// is written, on the screen (at most 7 bands, two rows each) and on the
// printer (at most 20).  When no band qualifies, the best of a bad lot is
// shown instead.
#include <string>
#include <vector>

#include "core/printer_sink.hpp"
#include "reports/prediction.hpp"
#include "core/records.hpp"

namespace quorix {

struct SignalTableInput {
  const ProgramSettings& settings;                       // band rows and bandCount
  const std::array<BandSignal, kBandRows>& signals;     // beside the band rows
  float Fmuf = 0.0f;
  float Fluf = 0.0f;
};

// Prcv > -20 dB, f > 0.8 Fluf and f < 1.2 Fmuf, all strict.  The limits are
// single-precision products, as the program stores them.
bool bandFeasible(float frequency, const BandSignal& signal, float Fmuf, float Fluf);

struct BandSelection {
  std::vector<int> shown;  // rows listed, highest frequency first
  bool noneFeasible = true;
  int bestRow = 1;         // the best of a bad lot, also when not shown
};

// Visits rows bandCount down to 1; at most maxShown feasible rows are listed.
BandSelection selectBands(const SignalTableInput& in, int maxShown);

// The screen table as printed from row 5, column 1, every line with a line end.
std::vector<std::string> screenSignalTableLines(const SignalTableInput& in);

// The printed table that follows each hour line of the 24-hour report.
void printSignalTable(PrinterSink& printer, const SignalTableInput& in);

}  // namespace quorix
