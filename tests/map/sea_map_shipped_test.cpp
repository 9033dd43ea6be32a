// The shipped SEA-MAP.DAT against the land polygons of the map data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "map/sea_map_image.hpp"
#include "map_points.hpp"

namespace quorix {
namespace {

// A file that cannot be opened yields an empty string, so callers check the size before they index
// into the result.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips the 7-byte header and copies the words behind it. The size check is repeated as a
// condition because EXPECT_EQ does not stop the function, and a short file must not be read past
// its end.
SeaMapImage shippedGrid() {
  const std::string bytes = readAll(std::string(QUORIX_SOURCE_DIR) + "/data/SEA-MAP.DAT");
  SeaMapImage grid;
  EXPECT_EQ(bytes.size(), 7u + 9412u);
  if (bytes.size() == 7u + 9412u) std::memcpy(grid.data(), bytes.data() + 7, 9412);
  return grid;
}

// Columns count westward from Greenwich: 30 W is column 30, and 75 E becomes -75 + 360 = 285.
// Halves round away from zero, so 39.5 E is column 320.
int column(float lonEast) {
  int c = static_cast<int>(std::lround(-lonEast));
  return c < 0 ? c + 360 : c;
}
int row(float lat) { return static_cast<int>(std::lround(lat + 90)); }

TEST(SeaMapShipped, BlockHeaderAndLength) {
  const std::string bytes = readAll(std::string(QUORIX_SOURCE_DIR) + "/data/SEA-MAP.DAT");
  ASSERT_EQ(bytes.size(), 7u + 9412u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFD);
  // The length is stored low byte first: 0xC4 and 0x24 make 9412. The casts keep bytes above 0x7F
  // from turning negative.
  EXPECT_EQ(static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8, 9412);
}

TEST(SeaMapShipped, AgreesWithTheLandPolygonsAtOneDegree) {
  const SeaMapImage grid = shippedGrid();
  std::ifstream in(std::string(QUORIX_SOURCE_DIR) + "/tests/map/data/land_grid.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != ';') rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 181u);
  int agree = 0, total = 0;
  for (int y = 0; y <= 180; ++y) {
    // The row count and this width are asserted because the loops index the text directly.
    ASSERT_EQ(rows[static_cast<std::size_t>(y)].size(), 361u);
    for (int c = 0; c <= 360; ++c) {
      const bool sea = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(c)] == '~';
      agree += grid.isSea(c, y) == sea;
      ++total;
    }
  }
  // Of 181 * 361 = 65341 cells at least 63380 must agree, which leaves room for 1961 differences.
  EXPECT_GE(agree, total * 97 / 100) << agree << " of " << total;
}

TEST(SeaMapShipped, WellKnownSeasAndLands) {
  const SeaMapImage grid = shippedGrid();
  for (const test::Place& p : test::kSeaPlaces) EXPECT_TRUE(grid.isSea(column(p.lonEast), row(p.lat))) << p.name;
  for (const test::Place& p : test::kLandPlaces) EXPECT_FALSE(grid.isSea(column(p.lonEast), row(p.lat))) << p.name;
}

}  // namespace
}  // namespace quorix
