#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "reports/signal_table.hpp"
#include "recording_printer.hpp"
#include "../support/signal_table_fixture.hpp"

namespace quorix {
namespace {

using test::Band;
using test::Table;

TEST(SelectBands, ListsFromTheHighestRowAndCapsTheScreenAtSeven) {
  Table t{{3.5f, 1}, {5.3f, 2}, {7, 3}, {10.1f, 4}, {14, 5}, {18.1f, 6}, {21, 7}, {24.9f, 8}, {28, 9}};
  const SignalTableInput in = t.input(30.0f, 1.0f);
  EXPECT_EQ(selectBands(in, 7).shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3}));
  EXPECT_EQ(selectBands(in, 20).shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));

  test::RecordingPrinter printer;
  printSignalTable(printer, in);
  const auto lines = printer.lines();
  ASSERT_EQ(lines.size(), 12u);  // header, nine bands, the empty line, and the open line after it
  EXPECT_EQ(lines[1], "28.0    9   1.0  20.0   4.3   4.3  ");
  EXPECT_EQ(lines[9], " 3.5    1   1.0  20.0   4.3   4.3  ");
  EXPECT_EQ(lines[10], "");

  EXPECT_EQ(screenSignalTableLines(in).size(), 4u + 2u * 7u);
}

TEST(ScreenSignalTable, LinesOfAFeasibleAndOfAnEmptyTable) {
  Table t{{7, -43.1f, -2.0f, 61.1f}, {14, 2.6f, -1.01f, 19.99f}, {21, 15.3f, -0.5f, 8.0f, -3.0f, -2.5f}};
  EXPECT_EQ(screenSignalTableLines(t.input(23.0f, 12.05f)),
            (std::vector<std::string>{"Signal Predictions (dB)", "", "Freq  Lref  Labs Prcv", "       Ltx   Lrx  ",
                                      "21.0   0.5   8.0   15 ", "       3.0   2.5      ",
                                      "14.0   1.0  20.0    3 ", "       4.3   4.3      "}));

  // The band table is empty: row 1 is shown as it stands, then the two notes.
  Table empty{};
  EXPECT_EQ(screenSignalTableLines(empty.input(23.0f, 12.05f)),
            (std::vector<std::string>{"Signal Predictions (dB)", "", "Freq  Lref  Labs Prcv", "       Ltx   Lrx  ",
                                      " 0.0   0.0   0.0    0 ", "       0.0   0.0      ", "", "No Feasible Freq",
                                      "Best of Bad Lot is Shown"}));
}

TEST(PrintSignalTable, NoFeasibleBandPrintsTheBestAndTheNote) {
  Table t{{3.5f, -30}, {7, -25}, {14, -50}};
  test::RecordingPrinter printer;
  printSignalTable(printer, t.input(10.0f, 1.0f));
  EXPECT_EQ(printer.lines(), (std::vector<std::string>{"Freq Prcv  Lref  Labs   Ltx   Lrx  ",
                                                       " 7.0  -25   1.0  20.0   4.3   4.3  ",
                                                       "No Feasible Freq ... Best of Bad Lot is Shown", "", ""}));
}

}  // namespace
}  // namespace quorix
