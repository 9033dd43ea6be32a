// Area predictions: the world grids, the bands a frequency predicts with,
// every point equal to the engine's own prediction for that DX, results
// independent of the thread count, and the classes the maps colour by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "area/area_bands.hpp"
#include "area/area_grid.hpp"
#include "area/band_overlay.hpp"
#include "area/area_prediction.hpp"
#include "area/signal_classes.hpp"
#include "area_job.hpp"

namespace quorix {
namespace {

TEST(AreaGrid, WorldGridsHoldCellCentresThatTileTheGlobe) {
  struct Case {
    int step, rows, cols;
    float firstLat, lastLat, firstLon, lastLon;
  };
  for (const Case& c : {Case{2, 90, 180, 89, -89, -179, 179}, Case{1, 180, 360, 89.5f, -89.5f, -179.5f, 179.5f},
                        Case{3, 60, 120, 88.5f, -88.5f, -178.5f, 178.5f}, Case{5, 36, 72, 87.5f, -87.5f, -177.5f, 177.5f},
                        Case{10, 18, 36, 85, -85, -175, 175}}) {
    SCOPED_TRACE(c.step);
    ASSERT_TRUE(validWorldStep(c.step));
    const AreaGrid g = worldGrid(c.step);
    EXPECT_EQ(g.rows(), c.rows);
    EXPECT_EQ(g.cols(), c.cols);
    EXPECT_FLOAT_EQ(g.lats.front(), c.firstLat);
    EXPECT_FLOAT_EQ(g.lats.back(), c.lastLat);
    EXPECT_FLOAT_EQ(g.lons.front(), c.firstLon);
    EXPECT_FLOAT_EQ(g.lons.back(), c.lastLon);
  }
  EXPECT_EQ(worldGrid(2).points(), 16200);
  for (int bad : {0, 4, 6, 7, 15, -2, 360}) EXPECT_FALSE(validWorldStep(bad)) << bad;
}

TEST(AreaGrid, LongitudesWrapIntoOneTurn) {
  EXPECT_FLOAT_EQ(wrappedLongitude(190.0f), -170.0f);
  EXPECT_FLOAT_EQ(wrappedLongitude(-190.0f), 170.0f);
  EXPECT_FLOAT_EQ(wrappedLongitude(180.0f), -180.0f);
  EXPECT_FLOAT_EQ(wrappedLongitude(-105.3f), -105.3f);
}

TEST(AreaBands, TableBandsAsTheyAreOtherFrequenciesBorrowTheNearestAntennas) {
  ProgramSettings s;
  s.bandCount = 2;
  s.band(1) = BandEntry{7.0f, 10.0f, "Hor", 2.0f, 12.0f, "Hor", 1.0f, 300.0f / 7.0f, false, false};
  s.band(2) = BandEntry{14.0f, 20.0f, "Vert", 5.0f, 30.0f, "Vert", 3.0f, 300.0f / 14.0f, true, true};
  const auto table = areaBand(s, 14.0f);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->homeHeight, 20.0f);
  EXPECT_TRUE(table->homeVertical);

  const auto borrowed = areaBand(s, 12.0f);  // nearer 14 than 7
  ASSERT_TRUE(borrowed);
  EXPECT_EQ(borrowed->frequency, 12.0f);
  EXPECT_FLOAT_EQ(borrowed->wavelength, 25.0f);
  EXPECT_EQ(borrowed->homeHeight, 20.0f);
  EXPECT_EQ(borrowed->dxGain, 3.0f);
  EXPECT_TRUE(borrowed->dxVertical);

  EXPECT_EQ(areaBand(s, 9.0f)->homeHeight, 10.0f);
  for (float bad : {0.5f, 30.5f, -7.0f, NAN}) EXPECT_FALSE(areaBand(s, bad)) << bad;
  EXPECT_TRUE(areaBand(s, 1.0f));
  EXPECT_TRUE(areaBand(s, 30.0f));
}

TEST(AreaPrediction, EveryPointIsTheEnginesOwnPredictionForThatDx) {
  SeaMap sea;  // all land
  for (int col = 0; col <= 360; col += 2) sea.setSea(col, 90, true);  // the equator is sea
  const AreaJob job = test::smallAreaJob(sea, {3.5f, 7.0f, 14.0f, 21.0f, 28.0f}, 10);
  const AreaResult area = predictArea(job, 3);
  ASSERT_EQ(area.rows, 18);
  ASSERT_EQ(area.cols, 36);
  EngineSettings st;
  st.bands = job.bands;
  st.bandCount = 5;
  st.transmitterPower = 100.0f;
  st.minElevation = 3.0f;
  st.seaLand = &sea;
  for (int row : {0, 5, 8, 9, 17}) {
    for (int col : {0, 7, 13, 35}) {
      const AreaPoint& p = area.at(row, col);
      SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
      // A fresh engine, as one path prediction alone would use.
      Engine engine;
      PathRequest rq;
      rq.methodCode = 1;
      rq.home = job.home;
      rq.dx = {p.lat, p.lon};
      rq.month = 3;
      rq.day = 21;
      rq.localTime = localTimeForUtc(18.0f, job.home.lon);
      rq.SSN = 100;
      std::array<BandSignal, kBandRows> signals{};
      const PredictResult r = engine.predictPath(rq, st, signals);
      ASSERT_EQ(r.status, PredictStatus::ok);
      ASSERT_TRUE(p.predicted);
      EXPECT_FLOAT_EQ(r.prediction.GMT, 18.0f);
      EXPECT_EQ(p.hops, r.prediction.hops);
      EXPECT_EQ(p.Fmuf, r.prediction.Fmuf);
      EXPECT_EQ(p.Fluf, r.prediction.Fluf);
      EXPECT_EQ(p.FEcof, r.prediction.FEcof);
      for (std::size_t b = 0; b < 5; ++b) EXPECT_EQ(p.Prcv[b], signals[b].Prcv) << b;
    }
  }
}

TEST(AreaPrediction, ThreadCountAndOrderDoNotChangeOnePoint) {
  ConstantSeaLand sea(true);
  const AreaJob job = test::smallAreaJob(sea, {7.0f, 14.0f}, 5);
  const AreaResult one = predictArea(job, 1);
  for (int threads : {2, 4, 7}) {
    const AreaResult many = predictArea(job, threads);
    ASSERT_EQ(one.points.size(), many.points.size());
    for (std::size_t i = 0; i < one.points.size(); ++i) {
      const AreaPoint &a = one.points[i], &b = many.points[i];
      ASSERT_TRUE(a.hops == b.hops && a.Fmuf == b.Fmuf && a.Fluf == b.Fluf && a.Prcv == b.Prcv && a.open == b.open)
          << threads << " threads, point " << i;
    }
  }
  // A point alone, predicted after nothing else, is the grid's point.
  const AreaPoint alone = predictAreaPoint(job, one.at(20, 50).lat, one.at(20, 50).lon);
  EXPECT_EQ(alone.Prcv, one.at(20, 50).Prcv);
  EXPECT_EQ(alone.Fmuf, one.at(20, 50).Fmuf);
}

// A point's hours one after another on one engine give each hour's
// numbers to the bit.
TEST(AreaPrediction, SeveralHoursAtOnceAreEachHourAlone) {
  SeaMap sea;
  for (int col = 0; col <= 360; col += 3) sea.setSea(col, 100, true);
  AreaJob job = test::smallAreaJob(sea, {3.5f, 7.0f, 14.0f, 28.0f}, 10);
  const std::vector<float> hours = {0.0f, 5.5f, 13.0f, 23.75f};
  const std::vector<AreaResult> together = predictAreaHours(job, hours, 3);
  ASSERT_EQ(together.size(), hours.size());
  for (std::size_t h = 0; h < hours.size(); ++h) {
    job.utcHours = hours[h];
    const AreaResult alone = predictArea(job, 2);
    ASSERT_EQ(alone.points.size(), together[h].points.size());
    for (std::size_t i = 0; i < alone.points.size(); ++i) {
      const AreaPoint &a = alone.points[i], &b = together[h].points[i];
      ASSERT_TRUE(a.hops == b.hops && a.Fmuf == b.Fmuf && a.Fluf == b.Fluf && a.FEcof == b.FEcof &&
                  a.Prcv == b.Prcv && a.open == b.open)
          << "hour " << hours[h] << ", point " << i;
    }
  }
}

TEST(AreaPrediction, RangeAzimuthAndOpenBandsFollowThePath) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10);
  const AreaPoint shortPath = predictAreaPoint(job, 45.0f, 5.0f);  // Europe, north-east of home
  job.longPath = true;
  const AreaPoint longPath = predictAreaPoint(job, 45.0f, 5.0f);
  EXPECT_GT(shortPath.azimuth, 20.0f);
  EXPECT_LT(shortPath.azimuth, 60.0f);
  EXPECT_NEAR(shortPath.rangeKm + longPath.rangeKm, 40030.0f, 60.0f);
  EXPECT_NEAR(std::fmod(shortPath.azimuth + 180.0f, 360.0f), longPath.azimuth, 0.01f);
  for (const AreaPoint& p : {shortPath, longPath}) {
    const bool feasible = p.Prcv[0] > -20.0f && 14.0f > 0.8f * p.Fluf && 14.0f < 1.2f * p.Fmuf;
    EXPECT_EQ(p.open[0] != 0, feasible);
  }
}

TEST(AreaPrediction, RefusedPointsSayWhy) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10);
  job.transmitterPower = 0;
  const AreaPoint p = predictAreaPoint(job, 10.0f, 10.0f);
  EXPECT_FALSE(p.predicted);
  EXPECT_EQ(p.status, PredictStatus::powerNotPositive);
  EXPECT_EQ(areaClass(AreaQuantity::signal, p, 0), -1);
}

TEST(SignalClasses, TenDecibelClassesFromBelowMinusTwenty) {
  struct Case {
    float Prcv;
    bool open;
    int cls;
  };
  for (const Case& c : {Case{-35.0f, false, kSignalBelowMinus20}, Case{-20.0f, false, kSignalBelowMinus20},
                        Case{-19.9f, false, kSignalClosed}, Case{25.0f, false, kSignalClosed},
                        Case{-19.9f, true, 2}, Case{-10.0f, true, 3}, Case{-0.1f, true, 3}, Case{0.0f, true, 4},
                        Case{19.9f, true, 5}, Case{29.9f, true, 6}, Case{30.0f, true, 7}, Case{95.0f, true, 7}}) {
    EXPECT_EQ(signalClass(c.Prcv, c.open), c.cls) << c.Prcv << " " << c.open;
  }
  EXPECT_EQ(areaClassLabels(AreaQuantity::signal).at(kSignalBelowMinus20), "below -20 dB");
  for (AreaQuantity q : {AreaQuantity::signal, AreaQuantity::muf, AreaQuantity::luf, AreaQuantity::hops})
    EXPECT_EQ(static_cast<int>(areaClassLabels(q).size()), areaClassCount(q));
}

TEST(SignalClasses, MufLufAndHopsInClassesOfTheirOwn) {
  AreaPoint p;
  p.predicted = true;
  const auto muf = [&](float f) {
    p.Fmuf = f;
    return areaClass(AreaQuantity::muf, p, 0);
  };
  EXPECT_EQ(muf(3.0f), 0);
  EXPECT_EQ(muf(5.0f), 1);
  EXPECT_EQ(muf(14.9f), 2);
  EXPECT_EQ(muf(34.9f), 6);
  EXPECT_EQ(muf(60.0f), 7);
  p.Fluf = 7.0f;
  EXPECT_EQ(areaClass(AreaQuantity::luf, p, 0), 2);
  p.hops = 1;
  EXPECT_EQ(areaClass(AreaQuantity::hops, p, 0), 0);
  p.hops = 12;
  EXPECT_EQ(areaClass(AreaQuantity::hops, p, 0), 7);
}

TEST(BandOverlay, EachBlockHoldsTheClassOfItsCentre) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10, 14.0f);
  constexpr int kCols = 101, kRows = 96;  // the VGA map at one point per 4 x 4 pixels
  job.grid = bandOverlayGrid(job.home.lon, kCols, kRows);
  const BandOverlay overlay = predictBandOverlay(job, kCols, kRows, 4);
  ASSERT_EQ(overlay.classes.size(), static_cast<std::size_t>(kCols * kRows));
  // Block centres in window coordinates: x relative to home.
  for (const auto& [col, row] : {std::pair{0, 0}, std::pair{50, 47}, std::pair{100, 95}, std::pair{73, 20}}) {
    const float x = -180.0f + 360.0f * (static_cast<float>(col) + 0.5f) / kCols;
    const float lat = 90.0f - 180.0f * (static_cast<float>(row) + 0.5f) / kRows;
    const AreaPoint p = predictAreaPoint(job, lat, wrappedLongitude(job.home.lon + x));
    EXPECT_EQ(overlay.classAt(x, lat), areaClass(AreaQuantity::signal, p, 0)) << col << " " << row;
  }
  // The window's edges fall in the edge blocks.
  EXPECT_EQ(overlay.classAt(180.0f, -90.0f), overlay.classes.back());
  EXPECT_EQ(overlay.classAt(-180.0f, 90.0f), overlay.classes.front());
  EXPECT_EQ(BandOverlay{}.classAt(0.0f, 0.0f), -1);
}

}  // namespace
}  // namespace quorix
