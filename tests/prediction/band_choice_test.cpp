#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "prediction/band_choice.hpp"
#include "../support/signal_table_fixture.hpp"

namespace quorix {
namespace {

using test::Band;
using test::Table;

TEST(BandFeasible, AllThreeLimitsAreStrict) {
  struct Case {
    const char* what;
    float f, Prcv;
    bool feasible;
  };
  const float Fmuf = 20.0f, Fluf = 10.0f;
  const Case cases[] = {
      {"inside", 14.0f, 0.0f, true},
      {"Prcv exactly -20", 14.0f, -20.0f, false},
      {"Prcv just above -20", 14.0f, -19.99f, true},
      {"f exactly 0.8 Fluf", 0.8f * Fluf, 0.0f, false},
      {"f just above 0.8 Fluf", 8.01f, 0.0f, true},
      {"f exactly 1.2 Fmuf", 1.2f * Fmuf, 0.0f, false},
      {"f just below 1.2 Fmuf", 23.99f, 0.0f, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bandFeasible(c.f, BandSignal{0, 0, 0, 0, c.Prcv}, Fmuf, Fluf), c.feasible) << c.what;
}

TEST(SelectBands, BestOfABadLot) {
  struct Case {
    const char* what;
    Table table;
    float Fmuf;
    int bestRow;
  };
  const Case cases[] = {
      // Rows 1..3 below 1.2 Fmuf = 12 with equal Prcv: the highest of them wins.
      {"tie keeps the highest row", Table{{3.5f, -30}, {7, -30}, {10.1f, -30}, {14, 50}}, 10.0f, 3},
      {"largest Prcv below the MUF limit", Table{{3.5f, -25}, {7, -22}, {10.1f, -40}, {14, 50}}, 10.0f, 2},
      {"no band below 1.2 Fmuf", Table{{14, -30}, {21, -25}}, 5.0f, 1},
      {"every Prcv at -1000 or below", Table{{3.5f, -1000}, {7, -2000}}, 10.0f, 1},
      {"empty band table", Table{}, 10.0f, 1},
  };
  for (const Case& c : cases) {
    const BandSelection sel = selectBands(c.table.input(c.Fmuf, 1.0f), 7);
    EXPECT_TRUE(sel.noneFeasible) << c.what;
    EXPECT_TRUE(sel.shown.empty()) << c.what;
    EXPECT_EQ(sel.bestRow, c.bestRow) << c.what;
  }
}

TEST(SelectBands, BestBandIsComputedEvenWhenFeasibleBandsAreListed) {
  Table t{{7, 5}, {14, 40}, {21, 10}};
  const BandSelection sel = selectBands(t.input(20.0f, 1.0f), 7);
  EXPECT_FALSE(sel.noneFeasible);
  EXPECT_EQ(sel.bestRow, 2);
  EXPECT_EQ(sel.shown, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace quorix
