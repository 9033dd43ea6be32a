#include "reports/signal_table.hpp"

#include "core/text_format.hpp"

namespace quorix {

namespace {

constexpr int kScreenBands = 7;
constexpr int kPrintedBands = 20;

// Band rows 1..10; a row beyond the table (never reached) reads as a free row.
const BandEntry& bandRow(const SignalTableInput& in, int row) { return in.settings.band(row); }
const BandSignal& signalRow(const SignalTableInput& in, int row) {
  return in.signals.at(static_cast<std::size_t>(row - 1));
}

std::string screenLine1(const SignalTableInput& in, int row) {
  const BandSignal& s = signalRow(in, row);
  return formatUsing("##.# ###.# ###.# #### ",
                     {static_cast<double>(bandRow(in, row).frequency), static_cast<double>(-s.Lref),
                      static_cast<double>(s.Labs), static_cast<double>(s.Prcv)});
}

std::string screenLine2(const SignalTableInput& in, int row) {
  const BandSignal& s = signalRow(in, row);
  return formatUsing("     ###.# ###.#      ", {static_cast<double>(-s.Ltx), static_cast<double>(-s.Lrx)});
}

std::string printedLine(const SignalTableInput& in, int row) {
  const BandSignal& s = signalRow(in, row);
  return formatUsing(
      "##.# #### ###.# ###.# ###.# ###.#  ",
      {static_cast<double>(bandRow(in, row).frequency), static_cast<double>(s.Prcv), static_cast<double>(-s.Lref),
       static_cast<double>(s.Labs), static_cast<double>(-s.Ltx), static_cast<double>(-s.Lrx)});
}

}  // namespace

std::vector<std::string> screenSignalTableLines(const SignalTableInput& in) {
  std::vector<std::string> lines = {"Signal Predictions (dB)", "", "Freq  Lref  Labs Prcv", "       Ltx   Lrx  "};
  const BandSelection sel = selectBands(in, kScreenBands);
  for (int row : sel.shown) {
    lines.push_back(screenLine1(in, row));
    lines.push_back(screenLine2(in, row));
  }
  if (sel.noneFeasible) {
    lines.push_back(screenLine1(in, sel.bestRow));
    lines.push_back(screenLine2(in, sel.bestRow));
    lines.push_back("");
    lines.push_back("No Feasible Freq");
    lines.push_back("Best of Bad Lot is Shown");
  }
  return lines;
}

void printSignalTable(PrinterSink& printer, const SignalTableInput& in) {
  printer.printLine("Freq Prcv  Lref  Labs   Ltx   Lrx  ");
  const BandSelection sel = selectBands(in, kPrintedBands);
  for (int row : sel.shown) printer.printLine(printedLine(in, row));
  if (sel.noneFeasible) {
    printer.printLine(printedLine(in, sel.bestRow));
    printer.printLine("No Feasible Freq ... Best of Bad Lot is Shown");
  }
  printer.newLine();
}

}  // namespace quorix
