// Area predictions: the world grids, the bands a frequency predicts with,
// every point equal to the engine's own prediction for that DX, results
// independent of the thread count, and the classes the maps colour by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "area/area_bands.hpp"
#include "area/area_grid.hpp"
#include "area/band_overlay.hpp"
#include "area/area_prediction.hpp"
#include "prediction/time_rules.hpp"
#include "area/signal_classes.hpp"
#include "area_job.hpp"
#include "prediction/band_choice.hpp"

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
  AreaJob job = test::smallAreaJob(sea, {3.5f, 7.0f, 14.0f, 21.0f, 28.0f}, 10);
  job.hopRule = HopRule::asPath;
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
      rq.localTime = localTimeAtUtcHour(job.home.lon, 18.0f);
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
      for (std::size_t b = 0; b < 5; ++b) {
        EXPECT_EQ(p.Prcv[b], signals[b].Prcv) << b;
        EXPECT_EQ(p.state[b], bandState(job.bands[b].frequency, signals[b], p.Fmuf, p.Fluf)) << b;
        EXPECT_EQ(p.extraHop[b], 0) << b;
      }
    }
  }
}

// The default rule: each band's signal is the better of the path's n hops
// and n + 1 (open before closed, then the stronger), each a fresh engine's
// prediction; the path's hops, MUF and LUF stay those of n hops.
TEST(AreaPrediction, TheSignalIsTheBetterOfTheHopsAndOneHopMore) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {7.0f, 14.0f, 21.0f, 28.0f}, 10);
  const AreaResult area = predictArea(job, 2);
  job.hopRule = HopRule::asPath;
  const AreaResult asPath = predictArea(job, 2);
  EngineSettings st;
  st.bands = job.bands;
  st.bandCount = 4;
  st.transmitterPower = 100.0f;
  st.minElevation = 3.0f;
  st.seaLand = &sea;
  int tookMore = 0;
  for (std::size_t i = 0; i < area.points.size(); ++i) {
    const AreaPoint &p = area.points[i], &n = asPath.points[i];
    ASSERT_TRUE(p.hops == n.hops && p.Fmuf == n.Fmuf && p.Fluf == n.Fluf && p.FEcof == n.FEcof) << i;
    Engine engine;
    PathRequest rq;
    rq.home = job.home;
    rq.dx = {p.lat, p.lon};
    rq.month = 3;
    rq.day = 21;
    rq.localTime = localTimeAtUtcHour(job.home.lon, 18.0f);
    rq.SSN = 100;
    rq.extraHops = 1;
    std::array<BandSignal, kBandRows> more{};
    const PredictResult m = engine.predictPath(rq, st, more);
    ASSERT_EQ(m.status, PredictStatus::ok);
    ASSERT_EQ(m.prediction.hops, n.hops + 1);
    for (std::size_t b = 0; b < 4; ++b) {
      const BandState s = bandState(job.bands[b].frequency, more[b], m.prediction.Fmuf, m.prediction.Fluf);
      const bool better = isOpen(s) != n.open(b) ? isOpen(s) : more[b].Prcv > n.Prcv[b];
      SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon << " band " << b);
      EXPECT_EQ(p.extraHop[b] != 0, better);
      EXPECT_EQ(p.Prcv[b], better ? more[b].Prcv : n.Prcv[b]);
      EXPECT_EQ(p.state[b], better ? s : n.state[b]);
      tookMore += better;
    }
  }
  EXPECT_GT(tookMore, 50) << "the rule changes the map";
}

// Neighbouring cells of one world grid, 14 MHz from Colorado at 18 UTC:
// where the path's hop count steps, the signal jumps little more than
// between neighbours of equal hops; the path's own hops jump far more.
TEST(AreaPrediction, NoRingWhereTheHopCountSteps) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 2);
  job.home = {39.7f, -105.0f};
  const auto medianJumps = [&job] {
    const AreaResult area = predictArea(job, 0);
    std::vector<float> equal, step;
    for (int r = 0; r < area.rows; ++r) {
      for (int c = 0; c < area.cols; ++c) {
        const AreaPoint& a = area.at(r, c);
        for (const AreaPoint* b :
             {&area.at(r, (c + 1) % area.cols), r + 1 < area.rows ? &area.at(r + 1, c) : nullptr}) {
          if (b == nullptr || !a.open(0) || !b->open(0)) continue;
          const float jump = std::fabs(a.Prcv[0] - b->Prcv[0]);
          if (a.hops == b->hops) equal.push_back(jump);
          else if (std::abs(a.hops - b->hops) == 1) step.push_back(jump);
        }
      }
    }
    const auto median = [](std::vector<float> v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    EXPECT_GT(step.size(), 100u);
    return std::pair{median(equal), median(step)};
  };
  const auto [equal, step] = medianJumps();
  job.hopRule = HopRule::asPath;
  const auto [pathEqual, pathStep] = medianJumps();
  std::printf(
      "median jump between open neighbours, dB: better of n and n+1 hops: equal hops %.2f, hop step %.2f;"
      " the path's hops: equal %.2f, step %.2f\n",
      static_cast<double>(equal), static_cast<double>(step), static_cast<double>(pathEqual),
      static_cast<double>(pathStep));
  EXPECT_LT(step, equal + 2.0f);
  EXPECT_GT(pathStep, pathEqual + 4.0f) << "the grid shows the ring the rule takes away";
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
      ASSERT_TRUE(a.hops == b.hops && a.Fmuf == b.Fmuf && a.Fluf == b.Fluf && a.Prcv == b.Prcv && a.state == b.state)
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
      ASSERT_TRUE(a.hops == b.hops && a.Fmuf == b.Fmuf && a.Fluf == b.Fluf && a.FEcof == b.FEcof && a.Prcv == b.Prcv &&
                  a.state == b.state && a.extraHop == b.extraHop)
          << "hour " << hours[h] << ", point " << i;
    }
  }
}

TEST(AreaPrediction, RangeAzimuthAndOpenBandsFollowThePath) {
  ConstantSeaLand sea(true);
  AreaJob job = test::smallAreaJob(sea, {14.0f}, 10);
  job.hopRule = HopRule::asPath;
  const AreaPoint shortPath = predictAreaPoint(job, 45.0f, 5.0f);  // Europe, north-east of home
  job.longPath = true;
  const AreaPoint longPath = predictAreaPoint(job, 45.0f, 5.0f);
  EXPECT_GT(shortPath.azimuth, 20.0f);
  EXPECT_LT(shortPath.azimuth, 60.0f);
  EXPECT_NEAR(shortPath.rangeKm + longPath.rangeKm, 40030.0f, 60.0f);
  EXPECT_NEAR(std::fmod(shortPath.azimuth + 180.0f, 360.0f), longPath.azimuth, 0.01f);
  for (const AreaPoint& p : {shortPath, longPath}) {
    const bool feasible = p.Prcv[0] > -20.0f && 14.0f > 0.8f * p.Fluf && 14.0f < 1.2f * p.Fmuf;
    EXPECT_EQ(p.open(0), feasible);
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

// The class rule on hand-made predictions: MUF 14 MHz, LUF 5 MHz, so the
// signal table's allowances reach 16.8 MHz and down to 4 MHz.
TEST(SignalClasses, OpenMarginalAndTheTwoClosedStates) {
  struct Case {
    float f, Prcv;
    BandState state;
    int cls;
  };
  const int open10 = kSignalFirstOpen + 3;  // 10 to 20 dB
  for (const Case& c : {
           Case{10.0f, 15.0f, BandState::open, open10}, Case{13.99f, 15.0f, BandState::open, open10},
           Case{14.0f, 15.0f, BandState::marginal, open10},  // at the MUF: open only by the allowance
           Case{16.7f, 15.0f, BandState::marginal, open10}, Case{16.81f, 15.0f, BandState::aboveMuf, kSignalAboveMuf},
           Case{25.0f, 40.0f, BandState::aboveMuf, kSignalAboveMuf},   // power does not open it
           Case{15.0f, -25.0f, BandState::aboveMuf, kSignalAboveMuf},  // weak because above the MUF
           Case{5.01f, 15.0f, BandState::open, open10}, Case{5.0f, 15.0f, BandState::marginal, open10},
           Case{4.01f, 15.0f, BandState::marginal, open10}, Case{4.0f, 15.0f, BandState::belowLuf, kSignalBelowLuf},
           Case{4.5f, -30.0f, BandState::belowLuf, kSignalBelowLuf},
           Case{10.0f, -20.0f, BandState::weak, kSignalBelowMinus20},  // within the limits, too weak
       }) {
    SCOPED_TRACE(testing::Message() << c.f << " MHz " << c.Prcv << " dB");
    BandSignal signal;
    signal.Prcv = c.Prcv;
    const BandState state = bandState(c.f, signal, 14.0f, 5.0f);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(isOpen(state), bandFeasible(c.f, signal, 14.0f, 5.0f));
    AreaPoint p;
    p.predicted = true;
    p.Prcv[0] = c.Prcv;
    p.state[0] = state;
    EXPECT_EQ(areaClass(AreaQuantity::signal, p, 0), c.cls);
    EXPECT_EQ(marginalAt(AreaQuantity::signal, p, 0), c.state == BandState::marginal);
    EXPECT_FALSE(marginalAt(AreaQuantity::muf, p, 0));
  }
  EXPECT_EQ(bandStateName(BandState::aboveMuf), "above_muf");
  EXPECT_EQ(bandStateName(BandState::belowLuf), "below_luf");
}

TEST(SignalClasses, TenDecibelClassesFromMinusTwentyUp) {
  for (const auto& [Prcv, cls] : {std::pair{-19.9f, 3}, std::pair{-10.0f, 4}, std::pair{-0.1f, 4}, std::pair{0.0f, 5},
                                  std::pair{19.9f, 6}, std::pair{29.9f, 7}, std::pair{30.0f, 8}, std::pair{95.0f, 8}}) {
    EXPECT_EQ(signalClass(Prcv, BandState::open), cls) << Prcv;
    EXPECT_EQ(signalClass(Prcv, BandState::marginal), cls) << Prcv;
  }
  EXPECT_EQ(areaClassLabels(AreaQuantity::signal).at(kSignalBelowMinus20), "below -20 dB");
  EXPECT_EQ(areaClassLabels(AreaQuantity::signal).at(kSignalAboveMuf), "above MUF");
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
