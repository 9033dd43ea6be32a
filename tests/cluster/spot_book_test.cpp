#include "cluster/spot_book.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorix {
namespace {

TEST(SpotBook, OneSpotPerCallAndBandNewestFirstWithinItsCapacity) {
  SpotBook<std::string> book(3);
  book.add("JA1ABC", "20m", "JA1ABC 14025");
  book.add("G3XYZ", "20m", "G3XYZ 14030");
  book.add("JA1ABC", "15m", "JA1ABC 21025");  // another band: a spot of its own
  ASSERT_EQ(book.size(), 3u);
  book.add("JA1ABC", "20m", "JA1ABC 14074");  // the same call and band again replaces the older
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[0], "JA1ABC 14074");
  EXPECT_EQ(book[1], "JA1ABC 21025");
  EXPECT_EQ(book[2], "G3XYZ 14030");
  book.add("VK2AAA", "40m", "VK2AAA 7010");  // past the capacity the oldest goes
  ASSERT_EQ(book.size(), 3u);
  EXPECT_EQ(book[0], "VK2AAA 7010");
  EXPECT_EQ(book[2], "JA1ABC 21025");
}

}  // namespace
}  // namespace quorix
