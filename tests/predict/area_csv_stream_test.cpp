// An hour's CSV rows written in row order as workers finish them in any
// order, and held back while no finished row holds a prediction.
#include "predict/area_csv_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quorix {
namespace {

std::vector<std::string> rowTexts(std::size_t count) {
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < count; ++r) rows.push_back("row " + std::to_string(r) + "\n");
  return rows;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r;
  return all;
}

TEST(InOrderCsvRows, RowsFinishedOutOfOrderOnManyThreadsAreWrittenInOrder) {
  const std::vector<std::string> want = rowTexts(500);
  std::vector<std::string> rows = want;
  std::ostringstream out;
  InOrderCsvRows csv(out, rows);
  std::vector<std::size_t> order(rows.size());
  for (std::size_t r = 0; r < order.size(); ++r) order[r] = r;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<std::jthread> workers;
  for (std::size_t w = 0; w < 8; ++w)
    workers.emplace_back([&, w] {
      for (std::size_t i = w; i < order.size(); i += 8) csv.done(order[i], true);
    });
  workers.clear();
  EXPECT_TRUE(csv.allWritten());
  EXPECT_EQ(out.str(), joined(want));
}

TEST(InOrderCsvRows, RowsWaitForAPredictionAndAnHourWithoutOneWritesNothing) {
  const std::vector<std::string> want = rowTexts(4);
  std::vector<std::string> rows = want;
  std::ostringstream out;
  InOrderCsvRows csv(out, rows);
  csv.done(0, false);
  csv.done(1, false);
  EXPECT_EQ(out.str(), "");  // done, but nothing predicted yet
  csv.done(3, true);
  EXPECT_EQ(out.str(), want[0] + want[1]);  // row 2 is not done
  csv.done(2, false);
  EXPECT_TRUE(csv.allWritten());
  EXPECT_EQ(out.str(), joined(want));

  std::vector<std::string> unpredicted = rowTexts(3);
  std::ostringstream none;
  InOrderCsvRows empty(none, unpredicted);
  for (std::size_t r = 0; r < 3; ++r) empty.done(r, false);
  EXPECT_FALSE(empty.allWritten());
  EXPECT_EQ(none.str(), "");
}

}  // namespace
}  // namespace quorix
