// The world map on a headless screen: frame, polylines, the build from the
// vector file and its cached halves, the composed picture, seas and path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "map/great_circle_path.hpp"
#include "map/map_window.hpp"
#include "map/sea_map_image.hpp"
#include "map/world_file.hpp"
#include "map/world_map.hpp"
#include "map_points.hpp"
#include "map_session.hpp"
#include "map/terminator.hpp"
#include "platform/headless/screen_picture.hpp"
#include "core/numeric.hpp"
#include "../support/file_size_limit.hpp"

namespace quorix {
namespace {

using test::MapSession;
namespace fs = std::filesystem;

// Map built from WORLD.ALL (halves cached) and composed for the session's
// date and time.
void buildAndCompose(MapSession& s, const char* date = "06-21", const char* time = "12:00") {
  test::MapState& c = s.c();
  c.run.mapRebuildNeeded = true;
  prepareMapScreen(c);
  buildWorldMap(c);
  c.run.mapRebuildNeeded = false;
  c.run.dateText = date;
  c.run.timeText = time;
  prepareMapScreen(c);
  composeMap(c);
}

TEST(MapFrame, OutlineBoxAndFineTicksOnlyWhenNotRebuilding) {
  for (bool rebuilding : {false, true}) {
    MapSession s;
    s.c().run.mapRebuildNeeded = rebuilding;
    prepareMapScreen(s.c());
    const int expected = rebuilding ? 0 : 14;
    EXPECT_EQ(s.at(-179.5f, 10), expected);
    EXPECT_EQ(s.at(60, 89.5f), expected);
    EXPECT_EQ(s.at(-150, -89.6f), expected);  // a bottom tick at 30 degrees from the corner
    EXPECT_EQ(s.at(0, 0), 0);
    EXPECT_EQ(s.at(-180, -89.5f), 14);  // the corner tick is there in both cases
  }
}

// Ticks 1% of the range long on all four edges, from the minimum up to and
// including the maximum: 13 pairs per axis with the fine steps, only the
// pair at the minimum with the rebuild steps.  Sampled just inside the
// outline box, within the tick length.
TEST(MapFrame, TickMarksOnEveryEdgeUpToAndIncludingTheMaximum) {
  for (bool rebuilding : {false, true}) {
    MapSession s;
    s.c().run.mapRebuildNeeded = rebuilding;
    prepareMapScreen(s.c());
    SCOPED_TRACE(rebuilding ? "rebuilding" : "fine ticks");
    for (int i = 0; i <= 12; ++i) {
      const float x = -180.0f + 30.0f * static_cast<float>(i);
      const int tick = !rebuilding || i == 0 ? 14 : 0;
      EXPECT_EQ(s.at(x, -88.7f), tick) << "bottom " << x;
      EXPECT_EQ(s.at(x, 88.7f), tick) << "top " << x;
      if (i < 12) {
        EXPECT_EQ(s.at(x + 15.0f, -88.7f), 0) << "between " << x;
      }
      const float lat = -90.0f + 15.0f * static_cast<float>(i);
      EXPECT_EQ(s.at(-178.5f, lat), tick) << "left " << lat;
      EXPECT_EQ(s.at(178.5f, lat), tick) << "right " << lat;
      if (i < 12) {
        EXPECT_EQ(s.at(-178.5f, lat + 7.5f), 0) << "between " << lat;
      }
    }
    // Beyond the tick lengths (3.6 and 1.8 degrees).
    EXPECT_EQ(s.at(-175.5f, -75.0f), 0);
    EXPECT_EQ(s.at(-180.0f + 30.0f * 6, -87.5f), 0);
  }
}

TEST(MapPolyline, JumpsAndSinglePointsDrawNothingAndMonochromeDrawsColour2Black) {
  MapSession s;
  prepareMapScreen(s.c());
  PointBuffer b;
  auto set = [&](int i, float x, float y) {
    b.x[static_cast<std::size_t>(i)] = x;
    b.y[static_cast<std::size_t>(i)] = y;
  };
  set(1, -170, 0), set(2, 170, 0);  // across the map: left out
  int colour = 5;
  drawPolyline(s.c(), colour, b.x, b.y, 2, kMapXRange, kMapYRange);
  EXPECT_EQ(s.at(0, 0), 0);
  set(1, 10, 10), set(2, 20, 20);
  drawPolyline(s.c(), colour, b.x, b.y, 1, kMapXRange, kMapYRange);
  EXPECT_EQ(s.at(10, 10), 0);
  drawPolyline(s.c(), colour, b.x, b.y, 2, kMapXRange, kMapYRange);
  EXPECT_EQ(s.at(15, 15), 5);

  for (int mode : {2, 3, 9, 10, 11, 12}) {
    s.c().run.screenMode = mode;
    int two = 2;
    drawPolyline(s.c(), two, b.x, b.y, 2, kMapXRange, kMapYRange);
    EXPECT_EQ(two, mode == 2 || mode == 3 || mode == 10 ? 0 : 2) << "mode " << mode;
  }
}

TEST(MapClamp, SeedsOnTheEdgeStayOneColumnInside) {
  MapSession s("VGA", {0.0f, -180.0f});
  const float margin = 400.0f / 360.0f;
  EXPECT_FLOAT_EQ(clampedMapX(s.c(), 0), 180 - margin);  // Greenwich on the right edge
  EXPECT_FLOAT_EQ(clampedMapX(s.c(), -2), 178);
  EXPECT_FLOAT_EQ(clampedMapX(s.c(), 90), -90);
  s.c().settings.home.lon = 180;
  EXPECT_FLOAT_EQ(clampedMapX(s.c(), 0), -180 + margin);  // and on the left
}

TEST(MapBuild, HalvesAreSavedAsMemoryBlocksOf65000Bytes) {
  MapSession s;
  buildAndCompose(s);
  for (const char* name : {kWestHalfFileName, kEastHalfFileName}) {
    const std::string bytes = test::slurp(s.dir / name);
    ASSERT_EQ(bytes.size(), 7u + 65000u) << name;
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFD);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8, 65000);
  }
}

TEST(MapBuild, CorruptOrTruncatedFileDrawsWhatItCan) {
  MapSession s("VGA", {}, false);
  // A good square in layer 1, a line in a layer that does not exist, then
  // random records and a partial one at the end.
  std::vector<WorldRecord> recs{{1000, 600, 600}, {0, 600, 1200}, {0, 1200, 1200}, {0, 1200, 600}, {0, 600, 600},
                                {32000, -600, -600}, {0, -600, -1200}};
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    recs.push_back({static_cast<std::int16_t>(rng()), static_cast<std::int16_t>(rng()), static_cast<std::int16_t>(rng())});
  }
  test::writeBytes(s.dir / kWorldFileName, encodeWorldRecords(recs) + std::string("\x01\x02\x03", 3));
  s.c().run.mapRebuildNeeded = true;
  prepareMapScreen(s.c());
  buildWorldMap(s.c());
  EXPECT_EQ(s.at(15, 10), 14);
  EXPECT_EQ(s.at(-15, -10), 0);
  EXPECT_TRUE(fs::exists(s.dir / kEastHalfFileName));
  // The progress line shows the last record number; the partial record is not one.
  EXPECT_EQ(screenRowText(s.p().screenView(), 1), "RECORD  " + std::to_string(recs.size()));
}

TEST(MapTerminator, StatusLineAndParsedDateInTheRunState) {
  MapSession s;
  s.c().settings.sunspotNumber = 87.6f;
  s.c().run.dateText = "05-15";
  s.c().run.timeText = "14:07";
  prepareMapScreen(s.c());
  drawTerminator(s.c());
  EXPECT_EQ(screenRowText(s.p().screenView(), 3), std::string(25, ' ') + "15 May  14:07 Local .. Sunspot Number =   88");
  EXPECT_EQ(s.c().run.monthIndex, 4);
  EXPECT_EQ(s.c().run.minuteDigits, "07");
}

// The coast colour goes to the terminator's polyline by reference: where
// the polyline turns colour 2 into 0 (the monochrome modes), the box and
// the colour row take the 0 as well.
TEST(MapTerminator, ThePolylineChangeOfTheCoastColourIsKept) {
  struct Case {
    const char* mode;
    int coastAfter;
    int boxPixel;  // as the mode shows the colour (two-colour modes keep bit 0)
  } cases[] = {{"EGA-MONOCHROME", 0, 0}, {"CGA", 0, 0}, {"HERC", 0, 0}, {"VGA", 2, 2}, {"MCGA", 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    MapSession s(k.mode);
    test::MapState& c = s.c();
    c.run.mode.layerColours[1] = 2;
    c.run.mapRebuildNeeded = true;  // no outline box from the map set-up
    prepareMapScreen(c);
    c.run.dateText = "06-21";
    c.run.timeText = "12:00";
    drawTerminator(c);
    EXPECT_EQ(c.run.mode.layerColours[1], k.coastAfter);
    EXPECT_EQ(s.at(-179.5f, 10), k.boxPixel);  // the outline box
  }
}

// A half that went missing after the start-up check is asked for before it
// is loaded (the session has no keys, so the prompt ends it).
TEST(MapLoad, EachHalfIsAskedForBeforeItIsLoaded) {
  MapSession built;
  buildAndCompose(built);
  for (const char* missing : {kWestHalfFileName, kEastHalfFileName}) {
    SCOPED_TRACE(missing);
    MapSession cached("VGA", {}, false);
    for (const char* name : {kWestHalfFileName, kEastHalfFileName}) {
      if (std::string(name) != missing) fs::copy_file(built.dir / name, cached.dir / name);
    }
    EXPECT_THROW(loadMapHalves(cached.c()), ProgramExit);
    EXPECT_EQ(screenRowText(cached.p().screenView(), 2), std::string("File ") + missing + " not Found on Current Drive");
  }
}

// A half cut short, emptied or replaced would give a map with land missing
// for good: the load step says so, and the accept sequence builds the map
// again (see the options menu tests).
TEST(MapLoad, HalfThatIsNotAWholeSavedBlockIsNotTaken) {
  MapSession built;
  buildAndCompose(built);
  const std::string west = test::slurp(built.dir / kWestHalfFileName);
  const std::string east = test::slurp(built.dir / kEastHalfFileName);
  const struct {
    const char* what;
    std::string west, east;
    bool whole;
  } cases[] = {
      {"both whole", west, east, true},
      {"west cut short", west.substr(0, 40000), east, false},
      {"east empty", west, "", false},
      {"east one byte longer", west, east + "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MapSession cached("VGA", {}, false);
    test::writeBytes(cached.dir / kWestHalfFileName, c.west);
    test::writeBytes(cached.dir / kEastHalfFileName, c.east);
    EXPECT_EQ(loadMapHalves(cached.c()), c.whole);
    if (c.whole) {
      EXPECT_EQ(cached.c().run.westHalf, built.c().run.westHalf);
    }
  }
}

// A disk that takes no half: the map is still shown from memory, and the
// operator is told (once, for both halves) instead of a silent rebuild at
// every start.  The session has no keys, so the prompt ends it.
TEST(MapBuild, HalvesThatCannotBeSavedAreSaidOnScreen) {
  MapSession s;
  s.c().run.mapRebuildNeeded = true;
  prepareMapScreen(s.c());
  {
    const test::FileSizeLimit full(1000);
    EXPECT_THROW(buildWorldMap(s.c()), ProgramExit);
  }
  EXPECT_EQ(screenRowText(s.p().screenView(), 2), "Files QUORIX1.SCR and QUORIX2.SCR could not be Written");
  EXPECT_FALSE(fs::exists(s.dir / kWestHalfFileName));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.dir)) ++entries;
  EXPECT_EQ(entries, 1) << "only WORLD.ALL: no temporary file is left";
  EXPECT_NE(std::count_if(s.c().run.westHalf.begin(), s.c().run.westHalf.end(), [](auto w) { return w != 0; }), 0)
      << "the map is in memory all the same";
}

// A vector file with no line in it would draw and cache an empty map.
TEST(MapBuild, VectorFileWithNoRecordsIsSaid) {
  for (const std::string& bytes : {std::string(), std::string("These are not map records at all.\r\n")}) {
    MapSession s("VGA", {}, false);
    test::writeBytes(s.dir / kWorldFileName, bytes);
    s.c().run.mapRebuildNeeded = true;
    prepareMapScreen(s.c());
    EXPECT_THROW(buildWorldMap(s.c()), ProgramExit);  // no keys: the prompt ends the session
    EXPECT_EQ(screenRowText(s.p().screenView(), 2), "File WORLD.ALL cannot be Used: no records");
    EXPECT_FALSE(fs::exists(s.dir / kWestHalfFileName)) << "nothing cached";
  }
}

TEST(MapCompose, StartUpWithBothCachedHalvesNeverReadsTheVectorFile) {
  MapSession built;
  buildAndCompose(built);
  // No WORLD.ALL and no keys: a missing-file prompt would end the session.
  MapSession cached("VGA", {}, false);
  fs::copy_file(built.dir / kWestHalfFileName, cached.dir / kWestHalfFileName);
  fs::copy_file(built.dir / kEastHalfFileName, cached.dir / kEastHalfFileName);
  loadMapHalves(cached.c());
  cached.c().run.dateText = "06-21";
  cached.c().run.timeText = "12:00";
  prepareMapScreen(cached.c());
  composeMap(cached.c());
  int differ = 0;
  for (int lat = -89; lat <= 89; ++lat) {
    for (int x = -179; x <= 179; ++x) differ += built.at(float(x), float(lat)) != cached.at(float(x), float(lat));
  }
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(fs::exists(cached.dir / kWorldFileName));
}

// The shipped map must keep every sea seed in water and no seed may leak
// into a continent, wherever home is (the home longitude moves every line
// by a fraction of a pixel, so many are tried).  Checked on the map as
// built, with the seas filled and before the grid is drawn over them.
TEST(MapShipped, EverySeedLiesInWaterAndNoContinentIsFlooded) {
  std::vector<Location> homes{{0, -180}, {0, 180}, {40, -75}, {52.5f, 13.4f}, {-33.9f, 151.2f}, {64.8f, -147.7f}};
  for (int lon = -175; lon < 180; lon += 10) homes.push_back({0, static_cast<float>(lon)});
  for (const Location& home : homes) {
    MapSession s("VGA", home);
    s.c().run.mapRebuildNeeded = true;
    prepareMapScreen(s.c());
    buildWorldMap(s.c());
    paintSeas(s.c());
    SCOPED_TRACE(testing::Message() << "home " << home.lat << ", " << home.lon);
    int seed = 0;
    for (const SeaSeed& sd : seaSeeds()) {
      ++seed;
      EXPECT_EQ(s.at(clampedMapX(s.c(), sd.lonEast), sd.lat), 1) << "seed " << seed;
    }
    for (const test::Place& p : test::kSeaPlaces) {
      // A sea cut by the map edge is seeded on one side only.
      if (std::fabs(relativeLongitude(p.lonEast, home.lon)) > 160) continue;
      EXPECT_EQ(s.at(clampedMapX(s.c(), p.lonEast), p.lat), 1) << p.name;
    }
    for (const test::Place& p : test::kLandPlaces) {
      EXPECT_NE(s.at(clampedMapX(s.c(), p.lonEast), p.lat), 1) << p.name;
    }
  }
}

// Every graphics mode: the halves fit their files, the coast shows, the
// seas and the shading are filled only where the mode fills.
TEST(MapCompose, EveryGraphicsMode) {
  for (const char* mode : {"VGA", "EGA", "MCGA", "CGA", "HERC", "EGA-MONOCHROME"}) {
    SCOPED_TRACE(mode);
    MapSession s(mode, {40.0f, -105.3f});
    buildAndCompose(s);
    EXPECT_EQ(test::slurp(s.dir / kWestHalfFileName).size(), 65007u);
    EXPECT_EQ(test::slurp(s.dir / kEastHalfFileName).size(), 65007u);
    const bool fills = s.c().run.mode.colourFill;
    EXPECT_EQ(s.at(clampedMapX(s.c(), -150), 1) != 0, fills);  // Pacific
    // A coast: a column of pixels across Florida's Atlantic shore at 28 N
    // holds a line pixel.
    int lit = 0;
    for (float lon = -81.5f; lon <= -79.5f; lon += 0.25f) lit += s.at(clampedMapX(s.c(), lon), 28) != (fills ? 1 : 0);
    EXPECT_GT(lit, 0);
    drawPath(s.c(), 51.5f, 0.0f);
    const PathPoints p = greatCirclePoints(s.c().settings.home, 51.5f, 0.0f, false);
    EXPECT_NE(s.at(p.x[50], p.lat[50]), 0);
  }
}

TEST(MapCompose, SeasDayShadingNightAndGrid) {
  // 21 June, 12:00 UTC at home 0: the sun stands near 0 E, 23 N.
  MapSession s;
  buildAndCompose(s);
  EXPECT_EQ(s.at(-30, 1), 1);     // sea by day
  EXPECT_EQ(s.at(-150, 1), 1);    // sea by night
  const int sahara = s.at(10, 23);
  EXPECT_TRUE(sahara == 4 || sahara == 12) << sahara;  // the shading tile on sunlit land
  EXPECT_EQ(s.at(134, -25), 0);   // Australia in darkness
  EXPECT_EQ(s.at(-115, 38), 0);   // Nevada before dawn
  EXPECT_EQ(s.at(60, -10), 6);    // grid meridian 60 degrees east of home
  EXPECT_EQ(s.at(100, 30), 6);    // grid parallel 30 N
}

TEST(MapPath, DrawnInColour13AndTheShortPathErasedByTheLongOne) {
  MapSession s("VGA", {52.5f, 13.4f});
  buildAndCompose(s);
  test::MapState& c = s.c();
  const float dxLat = 35.7f, dxLon = 139.7f;
  const PathPoints shortPath = greatCirclePoints(c.settings.home, dxLat, dxLon, false);
  drawPath(c, dxLat, dxLon);
  EXPECT_TRUE(c.run.pathDrawn);
  for (std::size_t k : {20u, 50u, 80u}) EXPECT_EQ(s.at(shortPath.x[k], shortPath.lat[k]), 13) << k;

  c.run.longPath = true;
  drawPath(c, dxLat, dxLon);
  const PathPoints longPath = greatCirclePoints(c.settings.home, dxLat, dxLon, true);
  for (std::size_t k : {20u, 50u, 80u}) {
    EXPECT_EQ(s.at(shortPath.x[k], shortPath.lat[k]), 0) << k;
    EXPECT_EQ(s.at(longPath.x[k], longPath.lat[k]), 13) << k;
  }
}

TEST(MapPath, DxAtHomeSetsOnlyTheHomePixel) {
  MapSession s("VGA", {10.0f, 20.0f});
  prepareMapScreen(s.c());
  drawPath(s.c(), 10.0f, 20.0f);
  EXPECT_EQ(s.at(0, 10), 13);
  EXPECT_EQ(s.at(2, 10), 0);
  EXPECT_EQ(s.at(0, 12), 0);
}

// ---- Sea map ---------------------------------------------------------------

TEST(SeaMapBuild, OnlyTheVgaMapCentredOn180WestWritesTheGrid) {
  struct Case {
    const char* mode;
    Location home;
    bool writes;
  } cases[] = {{"VGA", {0, -180}, true}, {"VGA", {0, 0}, false}, {"EGA", {0, -180}, false},
               {"VGA", {10, -180}, false}};
  for (const Case& k : cases) {
    MapSession s(k.mode, k.home);
    const std::string old = "untouched";
    test::writeBytes(s.dir / kSeaMapFileName, old);
    s.c().run.mapRebuildNeeded = true;
    prepareMapScreen(s.c());
    buildWorldMap(s.c());
    const std::string now = test::slurp(s.dir / kSeaMapFileName);
    SCOPED_TRACE(testing::Message() << k.mode << " " << k.home.lat << "," << k.home.lon);
    if (k.writes) {
      EXPECT_EQ(now.size(), 7u + 9412u);
    } else {
      EXPECT_EQ(now, old);
    }
  }
}

TEST(SeaMapBuild, Column360IsSampledFromTheLeftEdgeApartFromColumn0) {
  // A meridian of coast at relative 179.5 shuts the right-hand edge off
  // from every seed; the left edge stays open sea.
  MapSession s("VGA", {0, -180}, false);
  std::vector<WorldRecord> recs{{1000, -5400, -30}};
  for (int lat = -80; lat <= 90; lat += 10) recs.push_back({0, static_cast<std::int16_t>(lat * 60), -30});
  test::writeBytes(s.dir / kWorldFileName, encodeWorldRecords(recs));
  s.c().run.mapRebuildNeeded = true;
  prepareMapScreen(s.c());
  buildWorldMap(s.c());
  const std::string bytes = test::slurp(s.dir / kSeaMapFileName);
  ASSERT_EQ(bytes.size(), 7u + 9412u);
  SeaMapImage grid;
  std::memcpy(grid.data(), bytes.data() + 7, 9412);
  for (int row : {10, 90, 170}) {
    EXPECT_FALSE(grid.isSea(0, row)) << row;
    EXPECT_TRUE(grid.isSea(360, row)) << row;
    EXPECT_TRUE(grid.isSea(180, row)) << row;
  }
}

TEST(SeaMapBuild, TheShippedGridIsWhatTheProgramMakesFromTheShippedMap) {
  MapSession s("VGA", {0, -180});
  s.c().run.mapRebuildNeeded = true;
  prepareMapScreen(s.c());
  buildWorldMap(s.c());
  const std::string made = test::slurp(s.dir / kSeaMapFileName);
  const std::string shipped = test::slurp(test::sourceDir() / "data" / kSeaMapFileName);
  ASSERT_EQ(made.size(), 7u + 9412u);
  ASSERT_EQ(shipped.size(), made.size());
  EXPECT_TRUE(made.substr(7) == shipped.substr(7));
}

// The whole program, started twice: the first run builds and caches the
// map, the second finds both halves and must not ask for WORLD.ALL, which
// is gone by then.
TEST(MapStartUp, WithBothCachedHalvesTheVectorFileIsNeverRead) {
  const fs::path program = fs::path(QUORIX_BINARY_DIR) / "quorix87";
  ASSERT_TRUE(fs::exists(program)) << program;
  const fs::path dir = test::scratchDir("map");
  for (const char* f : {"WORLD.ALL", "QUORIX.ATL", "PREFIX.ATL", "QUORIX.DEF", "SEA-MAP.DAT"}) {
    fs::copy_file(test::sourceDir() / "data" / f, dir / f);
  }
  test::writeBytes(dir / "keys.txt", " {ENTER}{SHOT first}{F9}");
  const std::string run = "cd " + dir.string() + " && " + program.string() +
                          " --backend=headless --keys keys.txt --shots . --clock '06-21-2027 12:00:00' > /dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  ASSERT_TRUE(fs::exists(dir / kWestHalfFileName));
  ASSERT_TRUE(fs::exists(dir / kEastHalfFileName));
  fs::remove(dir / kWorldFileName);
  test::writeBytes(dir / "keys.txt", " {ENTER}{SHOT second}{F9}");
  ASSERT_EQ(std::system(run.c_str()), 0);
  const std::string second = test::slurp(dir / "second.txt");
  EXPECT_EQ(second.find("not Found"), std::string::npos) << second;
  EXPECT_EQ(second.find("RECORD"), std::string::npos) << second;  // no rebuild
  // The same picture as the run that built the map, but for its progress line.
  const std::string first = test::slurp(dir / "first.txt");
  EXPECT_EQ(first.substr(first.find('\n')), second.substr(second.find('\n')));
  EXPECT_TRUE(test::slurp(dir / "first.png").size() > 0);
  fs::remove_all(dir);
}

// The shipped grid as the whole program makes it: a headless run through
// the start-up chain in the sea-map configuration.
TEST(SeaMapBuild, TheProgramItselfMakesTheShippedGrid) {
  const fs::path program = fs::path(QUORIX_BINARY_DIR) / "quorix87";
  ASSERT_TRUE(fs::exists(program)) << program;
  const fs::path out = test::scratchDir("map") / "SEA-MAP.DAT";
  const std::string command = "bash " + (test::sourceDir() / "tools/map/make_sea_map.sh").string() + " " +
                              std::string(QUORIX_BINARY_DIR) + " " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(test::slurp(out) == test::slurp(test::sourceDir() / "data" / kSeaMapFileName));
  fs::remove_all(out.parent_path());
}

}  // namespace
}  // namespace quorix
