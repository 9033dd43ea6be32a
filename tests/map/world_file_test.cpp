// The vector file's records and the rules that cut its lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "map/world_file.hpp"

namespace quorix {
namespace {

struct Pt {
  float x, y;
  bool operator==(const Pt&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pt& p) { return os << "(" << p.x << ", " << p.y << ")"; }

struct Flushed {
  int colour;
  std::vector<Pt> points;
};

// Colours 10 + layer, so a flushed line tells its layer.
constexpr std::array<int, 8> kColours{0, 11, 12, 13, 14, 15, 16, 17};

WorldRecord first(int layer, float latDeg, float lonDeg) {
  return {static_cast<std::int16_t>(layer * 1000), static_cast<std::int16_t>(latDeg * 60),
          static_cast<std::int16_t>(lonDeg * 60)};
}
WorldRecord next(float latDeg, float lonDeg) {
  return {0, static_cast<std::int16_t>(latDeg * 60), static_cast<std::int16_t>(lonDeg * 60)};
}

// Runs the collector over the records and returns the lines it hands over
// with at least one point (the reader also flushes an empty buffer).
std::vector<Flushed> collect(const std::vector<WorldRecord>& records, float homeLon) {
  PointBuffer buf;
  std::vector<Flushed> out;
  WorldLineCollector c(buf, homeLon, kColours, [&](int colour, int n, int) {
    if (n == 0) return;
    Flushed f{colour, {}};
    for (int i = 1; i <= n; ++i) f.points.push_back({buf.x[static_cast<std::size_t>(i)], buf.y[static_cast<std::size_t>(i)]});
    out.push_back(f);
  });
  int r = 0;
  for (const WorldRecord& rec : records) c.add(rec, ++r);
  c.finish(r);
  return out;
}

TEST(WorldRecords, DecodeLittleEndianSignedAndDropTrailingPartialRecord) {
  const std::string bytes("\xE8\x03\x10\xFE\x30\x2A" "\x00\x00\x01\x00\xFF\xFF" "\x07\x00\x00", 15);
  const std::vector<WorldRecord> recs = decodeWorldRecords(bytes);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].code, 1000);
  EXPECT_EQ(recs[0].lat, -496);
  EXPECT_EQ(recs[0].lon, 10800);
  EXPECT_EQ(recs[1].lat, 1);
  EXPECT_EQ(recs[1].lon, -1);
  EXPECT_EQ(encodeWorldRecords(recs), bytes.substr(0, 12));
}

TEST(WorldLines, CrossingTheMapEdgeEndsAndRestartsAtTheEdgeWithTheLatitudeBeyondIt) {
  // Home 0: 175 E to 175 W crosses the right edge going east.
  const auto lines = collect({first(1, 10, 170), next(10, 175), next(12, -175), next(13, -170)}, 0.0f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points, (std::vector<Pt>{{170, 10}, {175, 10}, {181, 12}}));
  EXPECT_EQ(lines[1].points, (std::vector<Pt>{{-181, 12}, {-175, 12}, {-170, 13}}));
  // Going west over the left edge mirrors it.
  const auto west = collect({first(1, 0, -172), next(1, 178)}, 0.0f);
  ASSERT_EQ(west.size(), 2u);
  EXPECT_EQ(west[0].points.back(), (Pt{-181, 1}));
  EXPECT_EQ(west[1].points, (std::vector<Pt>{{181, 1}, {178, 1}}));
}

TEST(WorldLines, JumpsStartANewLineWithoutJoiningThePoints) {
  struct Case {
    const char* what;
    std::vector<WorldRecord> records;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {"latitude jump of more than 20", {first(1, 0, 0), next(1, 1), next(22, 1), next(23, 1)}, {2, 2}},
      {"latitude step of exactly 20 joins", {first(1, 0, 0), next(20, 0)}, {2}},
      {"longitude jump away from the edge", {first(1, 0, 100), next(0, 130), next(0, 131)}, {1, 2}},
      {"jump from 169, short of the edge rule", {first(1, 0, 169), next(0, -150)}, {1, 1}},
  };
  for (const Case& c : cases) {
    const auto lines = collect(c.records, 0.0f);
    std::vector<std::size_t> sizes;
    sizes.reserve(lines.size());
    for (const auto& l : lines) sizes.push_back(l.points.size());
    EXPECT_EQ(sizes, c.sizes) << c.what;
  }
}

TEST(WorldLines, FirstLineKeepsTheCoastColourLaterLinesTakeTheirLayer) {
  const auto lines = collect({first(2, 0, 0), next(0, 1), first(6, 5, 5), next(5, 6), first(9, 1, 1), next(1, 2),
                              first(7, 2, 2), next(2, 3)},
                             0.0f);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].colour, 11);  // layer 2 in the file, drawn as layer 1
  EXPECT_EQ(lines[1].colour, 16);
  EXPECT_EQ(lines[2].colour, -1);  // no layer 9: collected, not drawn
  EXPECT_EQ(lines[3].colour, 17);
}

// The flush gets the collector's colour itself: a change it makes (the
// polyline's colour-2 rule) holds for the rest of the line, and the next
// line starts with its own layer's colour.
TEST(WorldLines, AColourChangedByTheFlushHoldsUntilTheNextLine) {
  PointBuffer buf;
  std::vector<std::pair<int, int>> flushed;  // (colour, points)
  WorldLineCollector c(buf, 0.0f, kColours, [&](int& colour, int n, int) {
    if (n == 0) return;
    flushed.emplace_back(colour, n);
    if (colour == 12) colour = 0;
  });
  // A layer-2 line cut in three by latitude jumps, then a layer-6 line.
  const std::vector<WorldRecord> recs{first(1, 0, 0), next(0, 1),  first(2, 0, 0), next(0, 1), next(30, 1),
                                      next(30, 2),    next(60, 2), first(6, 5, 5), next(5, 6)};
  int r = 0;
  for (const WorldRecord& rec : recs) c.add(rec, ++r);
  c.finish(r);
  EXPECT_EQ(flushed, (std::vector<std::pair<int, int>>{{11, 2}, {12, 2}, {0, 2}, {0, 1}, {16, 2}}));
}

TEST(WorldLines, HomeOnTheDateLinePutsGreenwichOnAMapEdge) {
  // Held as -180 (180 W): Greenwich is relative longitude 180, the right edge.
  EXPECT_EQ(collect({first(1, 51, 0), next(52, 0)}, -180.0f)[0].points.front(), (Pt{180, 51}));
  // Held as 180 (180 E): the left edge.
  EXPECT_EQ(collect({first(1, 51, 0), next(52, 0)}, 180.0f)[0].points.front(), (Pt{-180, 51}));
}

TEST(WorldLines, ALineLongerThanTheBufferIsFlushedAndContinuedFromItsLastPoint) {
  std::vector<WorldRecord> recs{first(1, 0, -50)};
  for (int i = 1; i < 1500; ++i) recs.push_back(next(0, -50 + static_cast<float>(i) * 0.05f));
  const auto lines = collect(recs, 0.0f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points.size(), 1000u);
  EXPECT_EQ(lines[1].points.size(), 501u);
  EXPECT_EQ(lines[1].points.front(), lines[0].points.back());
  EXPECT_EQ(lines[1].colour, lines[0].colour);
}

TEST(WorldLines, OutOfRangeValuesNeverLeaveTheBuffer) {
  // Codes and coordinates a corrupt file may hold: negative codes continue
  // the line, extreme minutes jump.
  std::vector<WorldRecord> recs;
  recs.reserve(3000);
  for (int i = 0; i < 3000; ++i) {
    recs.push_back({static_cast<std::int16_t>((i * 7919) % 65536 - 32768), static_cast<std::int16_t>(i * 31 % 65536 - 32768),
                    static_cast<std::int16_t>(i * 97 % 65536 - 32768)});
  }
  for (const auto& l : collect(recs, 37.5f)) EXPECT_LE(l.points.size(), 1000u);
}

}  // namespace
}  // namespace quorix
