#include "engine/engine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/mini_muf.hpp"
#include "engine_test_support.hpp"
#include "core/line_printer.hpp"
#include "engine_oracles.hpp"

namespace quorix {
namespace {

using test::bandTable;
using test::settingsFor;
using test::workedExampleRequest;

const auto kWorkedBands = bandTable(std::array<float, 3>{7, 14, 21});

BandSignal sentinel() { return BandSignal{111, 222, 333, 444, 555}; }

bool same(const BandSignal& a, const BandSignal& b) {
  return a.Ltx == b.Ltx && a.Lrx == b.Lrx && a.Lref == b.Lref && a.Labs == b.Labs && a.Prcv == b.Prcv;
}

TEST(PredictPath, WorkedExample) {
  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  signals.fill(sentinel());
  const PredictResult r = engine.predictPath(workedExampleRequest(2), settingsFor(kWorkedBands, 3, &sea), signals);
  ASSERT_EQ(r.status, PredictStatus::ok);
  const PathPrediction& p = r.prediction;
  EXPECT_EQ(p.hops, 2);
  EXPECT_NEAR(p.Fmuf, 23.00, 0.005);
  EXPECT_NEAR(p.Fluf, 12.05, 0.005);
  EXPECT_NEAR(p.FEcof, 9.40, 0.005);
  EXPECT_EQ(p.GMT, 12.0f);
  EXPECT_NEAR(p.ELEV, 6.05, 0.005);
  EXPECT_NEAR(engine.storage().PATH_LOSS, 157.52, 0.005);

  struct Band {
    int row;
    double tx, ref, absorb, pr;  // NaN: not quoted
  };
  const double x = std::nan("");
  const Band bands[] = {{1, x, x, 61.1, -43.1}, {2, -4.25, -1.01, 19.99, 2.6}, {3, x, x, x, 15.3}};
  for (const Band& b : bands) {
    SCOPED_TRACE(b.row);
    const BandSignal& s = signals[static_cast<std::size_t>(b.row - 1)];
    EXPECT_EQ(s.Ltx, s.Lrx);  // identical antennas at both ends
    if (!std::isnan(b.tx)) {
      EXPECT_NEAR(s.Ltx, b.tx, 0.005);
    }
    if (!std::isnan(b.ref)) {
      EXPECT_NEAR(s.Lref, b.ref, 0.005);
    }
    if (!std::isnan(b.absorb)) {
      EXPECT_NEAR(s.Labs, b.absorb, 0.05);
    }
    EXPECT_NEAR(s.Prcv, b.pr, 0.05);
  }
  for (std::size_t row = 3; row < kBandRows; ++row) EXPECT_TRUE(same(signals[row], sentinel()));
}

TEST(PredictPath, GmtFromLocalMeanTime) {
  struct Case {
    float localTime, homeLonEast, gmt;
  };
  // The last row is the 24-hour report's hour 0 at 37.61 E: its local time
  // is the single nearest 37.61 / 15, a hair below the longitude's hours,
  // so the difference is just below 0 and must come out as 0, not 24.
  const Case cases[] = {{7.0f, -75.0f, 12.0f},
                        {23.5f, 15.0f, 22.5f},
                        {0.5f, 30.0f, 22.5f},
                        {18.0f, -90.0f, 0.0f},
                        {37.61f / 15.0f, 37.61f, 0.0f}};
  ConstantSeaLand sea(false);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  for (const Case& c : cases) {
    PathRequest rq = workedExampleRequest();
    rq.localTime = c.localTime;
    rq.home.lon = c.homeLonEast;
    const PredictResult r = engine.predictPath(rq, settingsFor(kWorkedBands, 3, &sea), signals);
    ASSERT_EQ(r.status, PredictStatus::ok);
    EXPECT_NEAR(r.prediction.GMT, c.gmt, 1e-6) << c.localTime << " at " << c.homeLonEast;
    EXPECT_LT(r.prediction.GMT, 24.0f);
  }
}

// Hop MUFs of a path, computed hop by hop outside the engine.
std::vector<double> hopMufs(const PathRequest& rq, float minElevation) {
  GeometryInput gi;
  gi.home = rq.home;
  gi.dx = rq.dx;
  gi.minElevation = minElevation;
  gi.sunspotNumber = rq.SSN;
  const PathGeometry g = makePathGeometry(gi);
  std::vector<double> mufs;
  SunState sun;
  for (int k = 1; k <= g.n; ++k) {
    const HopPoints h = hopPoints(g, k);
    MiniMufInput in{
        h.C_LAT,   h.C_LON,       rq.month,   static_cast<double>(rq.day), 12.0, static_cast<double>(rq.SSN),
        g.d / g.n, g.homeLatSign, g.dxLatSign};
    mufs.push_back(miniMufAtPoint(in, sun).MUF);
  }
  return mufs;
}

TEST(PredictPath, PathEndpointBouncesIgnoreTheMiddleHops) {
  PathRequest all = workedExampleRequest(2);
  all.dx = {30.0f, 20.0f};  // three hops; the middle one has the lowest MUF at 12 UTC
  PathRequest ends = all;
  ends.methodCode = -2;
  const std::vector<double> mufs = hopMufs(all, 3);
  ASSERT_EQ(mufs.size(), 3u);
  ASSERT_LT(mufs[1], std::min(mufs[0], mufs[2]));

  ConstantSeaLand sea(false);
  Engine engine;
  std::array<BandSignal, kBandRows> sAll{}, sEnds{};
  const PredictResult rAll = engine.predictPath(all, settingsFor(kWorkedBands, 3, &sea), sAll);
  const PredictResult rEnds = engine.predictPath(ends, settingsFor(kWorkedBands, 3, &sea), sEnds);
  ASSERT_EQ(rAll.status, PredictStatus::ok);
  ASSERT_EQ(rEnds.status, PredictStatus::ok);
  EXPECT_NEAR(rAll.prediction.Fmuf, mufs[1], 1e-4);
  EXPECT_NEAR(rEnds.prediction.Fmuf, std::min(mufs[0], mufs[2]), 1e-4);
  EXPECT_LE(rEnds.prediction.Fluf, rAll.prediction.Fluf);
  EXPECT_LE(rEnds.prediction.FEcof, rAll.prediction.FEcof);
  // Absorption, bounces and received power include every hop either way.
  for (std::size_t b = 0; b < 3; ++b) EXPECT_TRUE(same(sAll[b], sEnds[b])) << b;

  // On two hops both modes agree on everything.
  const PredictResult two = engine.predictPath(workedExampleRequest(2), settingsFor(kWorkedBands, 3, &sea), sAll);
  const PredictResult twoEnds =
      engine.predictPath(workedExampleRequest(-2), settingsFor(kWorkedBands, 3, &sea), sEnds);
  EXPECT_EQ(two.prediction.Fmuf, twoEnds.prediction.Fmuf);
  EXPECT_EQ(two.prediction.Fluf, twoEnds.prediction.Fluf);
  EXPECT_EQ(two.prediction.FEcof, twoEnds.prediction.FEcof);
}

TEST(PredictPath, MaxiMufMethodsDifferOnlyInTheAbsorptionLatitude) {
  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> plus{}, minus{};
  const PredictResult a = engine.predictPath(workedExampleRequest(1), settingsFor(kWorkedBands, 3, &sea), plus);
  const double zMag = engine.storage().lastMaxi.Z_MAG;
  const PredictResult b = engine.predictPath(workedExampleRequest(-1), settingsFor(kWorkedBands, 3, &sea), minus);
  ASSERT_EQ(a.status, PredictStatus::ok);
  EXPECT_EQ(a.prediction.Fmuf, b.prediction.Fmuf);  // two hops: both count either way
  EXPECT_GT(zMag, 0);
  EXPECT_NE(plus[1].Labs, minus[1].Labs);
  EXPECT_EQ(plus[1].Ltx, minus[1].Ltx);
  EXPECT_EQ(plus[1].Lref, minus[1].Lref);
  // MaxiMUF's MUF is not MiniMUF's.
  std::array<BandSignal, kBandRows> mini{};
  const PredictResult m = engine.predictPath(workedExampleRequest(2), settingsFor(kWorkedBands, 3, &sea), mini);
  EXPECT_GT(std::fabs(a.prediction.Fmuf - m.prediction.Fmuf), 0.5);
}

TEST(PredictPath, PathMufStartsAtOneHundred) {
  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  PathRequest rq = workedExampleRequest(2);
  rq.SSN = 5000;  // every hop MUF far above 100 MHz
  const PredictResult r = engine.predictPath(rq, settingsFor(kWorkedBands, 3, &sea), signals);
  ASSERT_EQ(r.status, PredictStatus::ok);
  EXPECT_EQ(r.prediction.Fmuf, 100.0f);
}

TEST(PredictPath, NoBandsStillGivesThePathValues) {
  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  signals.fill(sentinel());
  const PredictResult r = engine.predictPath(workedExampleRequest(2), settingsFor(kWorkedBands, 0, &sea), signals);
  ASSERT_EQ(r.status, PredictStatus::ok);
  EXPECT_NEAR(r.prediction.Fmuf, 23.00, 0.005);
  for (const BandSignal& s : signals) EXPECT_TRUE(same(s, sentinel()));
}

TEST(PredictPath, RejectedRequestsChangeNothing) {
  struct Case {
    const char* name;
    void (*edit)(PathRequest&, EngineSettings&, std::array<BandEntry, kBandRows>&);
    PredictStatus status;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  static float sNan;
  sNan = nan;
  const Case cases[] = {
      {"zero power", [](PathRequest&, EngineSettings& s, auto&) { s.transmitterPower = 0; },
       PredictStatus::powerNotPositive},
      {"negative power", [](PathRequest&, EngineSettings& s, auto&) { s.transmitterPower = -5; },
       PredictStatus::powerNotPositive},
      {"NaN latitude", [](PathRequest& r, EngineSettings&, auto&) { r.dx.lat = sNan; },
       PredictStatus::nonFiniteInput},
      {"infinite time", [](PathRequest& r, EngineSettings&, auto&) { r.localTime = INFINITY; },
       PredictStatus::nonFiniteInput},
      {"latitude 91", [](PathRequest& r, EngineSettings&, auto&) { r.home.lat = 91; },
       PredictStatus::latitudeOutOfRange},
      {"month 13", [](PathRequest& r, EngineSettings&, auto&) { r.month = 13; }, PredictStatus::monthOutOfRange},
      {"month 0", [](PathRequest& r, EngineSettings&, auto&) { r.month = 0; }, PredictStatus::monthOutOfRange},
      {"F2 layer underground", [](PathRequest& r, EngineSettings&, auto&) { r.SSN = -550; },
       PredictStatus::sunspotTooLow},
      {"eleven bands", [](PathRequest&, EngineSettings& s, auto&) { s.bandCount = 11; },
       PredictStatus::badBandCount},
      {"negative band count", [](PathRequest&, EngineSettings& s, auto&) { s.bandCount = -1; },
       PredictStatus::badBandCount},
      {"band without frequency",
       [](PathRequest&, EngineSettings&, auto& rows) {
         rows[1].frequency = 0;
         rows[1].wavelength = 0;
       },
       PredictStatus::bandWithoutFrequency},
      {"negative extra hops", [](PathRequest& r, EngineSettings&, auto&) { r.extraHops = -1; },
       PredictStatus::negativeExtraHops},
      {"hop count overflow", [](PathRequest& r, EngineSettings&, auto&) { r.extraHops = 32766; },
       PredictStatus::tooManyHops},
      {"hop count overflow from a minimum elevation just below 90",
       [](PathRequest& r, EngineSettings& s, auto&) {
         r.longPath = true;
         s.minElevation = 89.99f;
       },
       PredictStatus::tooManyHops},
      {"no sea/land grid", [](PathRequest&, EngineSettings& s, auto&) { s.seaLand = nullptr; },
       PredictStatus::noSeaLandGrid},
  };
  ConstantSeaLand sea(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::array<BandSignal, kBandRows> signals{};
    ASSERT_EQ(engine.predictPath(workedExampleRequest(1), settingsFor(kWorkedBands, 3, &sea), signals).status,
              PredictStatus::ok);
    const EngineStorage before = engine.storage();
    const auto signalsBefore = signals;

    auto rows = kWorkedBands;
    PathRequest rq = workedExampleRequest(2);
    EngineSettings st = settingsFor(rows, 3, &sea);
    c.edit(rq, st, rows);
    LinePrinter printer;
    printer.setWidth(80);
    st.printer = &printer;
    st.diagnostic = true;
    const PredictResult r = engine.predictPath(rq, st, signals);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(statusMessage(r.status).empty());
    for (std::size_t b = 0; b < kBandRows; ++b) EXPECT_TRUE(same(signals[b], signalsBefore[b]));
    EXPECT_EQ(engine.storage().Fmuf, before.Fmuf);
    EXPECT_EQ(engine.storage().lastMaxi.Z_MAG, before.lastMaxi.Z_MAG);
    EXPECT_EQ(printer.bytes(), "");
    EXPECT_EQ(printer.width(), 80);
  }
}

bool finitePrediction(const PredictResult& r, const std::array<BandSignal, kBandRows>& s, int bands) {
  const PathPrediction& p = r.prediction;
  bool ok = std::isfinite(p.Fmuf) && std::isfinite(p.Fluf) && std::isfinite(p.FEcof) && std::isfinite(p.GMT) &&
            std::isfinite(p.ELEV) && p.hops >= 1;
  for (int b = 0; b < bands; ++b) {
    const BandSignal& x = s[static_cast<std::size_t>(b)];
    ok = ok && std::isfinite(x.Ltx) && std::isfinite(x.Lrx) && std::isfinite(x.Lref) && std::isfinite(x.Labs) &&
         std::isfinite(x.Prcv);
  }
  return ok;
}

TEST(PredictPath, LimitsGiveFiniteResults) {
  struct Case {
    const char* name;
    Location home, dx;
    bool longPath;
    float minElevation;
    int month;
    int methodCode;
  };
  const Case cases[] = {
      {"zero length", {40, -75}, {40, -75}, false, 3, 3, 1},
      {"zero length, long path", {40, -75}, {40, -75}, true, 3, 3, 2},
      {"antipodal", {40, -75}, {-40, 105}, false, 3, 3, 1},
      {"DX at north pole", {40, -75}, {90, 0}, false, 3, 12, 1},
      {"home at south pole", {-90, 0}, {51, 0}, false, 3, 6, 2},
      {"minimum elevation 90", {40, -75}, {51, 0}, false, 90, 3, 1},
      {"minimum elevation 0, grazing hops", {40, -75}, {51, 0}, true, 0, 3, 1},
      {"negative minimum elevation", {40, -75}, {51, 0}, false, -20, 3, 2},
      {"polar night control points", {70, 20}, {80, -100}, false, 3, 12, 2},
      {"midnight sun control points", {70, 20}, {80, -100}, false, 3, 6, -1},
  };
  ConstantSeaLand sea(true);
  const auto rows = bandTable(std::array<float, 4>{1.8f, 7, 14, 28});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    PathRequest rq = workedExampleRequest(c.methodCode);
    rq.home = c.home;
    rq.dx = c.dx;
    rq.longPath = c.longPath;
    rq.month = c.month;
    EngineSettings st = settingsFor(rows, 4, &sea);
    st.minElevation = c.minElevation;
    std::array<BandSignal, kBandRows> signals{};
    for (float hour = 0; hour < 24; hour += 1.5f) {
      rq.localTime = hour;
      const PredictResult r = engine.predictPath(rq, st, signals);
      ASSERT_EQ(r.status, PredictStatus::ok);
      ASSERT_TRUE(finitePrediction(r, signals, 4)) << "hour " << hour;
    }
  }
}

TEST(PredictPath, WorkingStoragePersistsBetweenCalls) {
  ConstantSeaLand sea(true);
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  const auto st = settingsFor(kWorkedBands, 3, &sea);
  EXPECT_EQ(engine.storage().lastSeaFlag, 0);
  EXPECT_EQ(engine.storage().lastMaxi.HT_F2, 0);

  ASSERT_EQ(engine.predictPath(workedExampleRequest(1), st, signals).status, PredictStatus::ok);
  const MaxiMufResult maxi = engine.storage().lastMaxi;
  EXPECT_EQ(engine.storage().lastSeaFlag, -1);
  EXPECT_GT(maxi.HT_F2, 0);

  // A one-hop MiniMUF prediction queries no bounce and runs no MaxiMUF:
  // both keep the values of the call before.
  PathRequest shortPath = workedExampleRequest(2);
  shortPath.dx = {45.0f, -70.0f};
  ConstantSeaLand land(false);
  ASSERT_EQ(engine.predictPath(shortPath, settingsFor(kWorkedBands, 3, &land), signals).status, PredictStatus::ok);
  EXPECT_EQ(engine.storage().geometry.n, 1);
  EXPECT_EQ(engine.storage().lastSeaFlag, -1);
  EXPECT_EQ(engine.storage().lastMaxi.HT_F2, maxi.HT_F2);
  EXPECT_EQ(engine.storage().lastMaxi.Z_MAG, maxi.Z_MAG);

  // A control point in polar night keeps the last lit point's COS.ZEN.
  const double cosZen = engine.storage().sun.COS_ZEN;
  PathRequest dark = shortPath;
  dark.month = 12;
  dark.home = {84.0f, 0.0f};
  dark.dx = {86.0f, 0.0f};
  ASSERT_EQ(engine.predictPath(dark, settingsFor(kWorkedBands, 3, &land), signals).status, PredictStatus::ok);
  EXPECT_TRUE(engine.storage().sun.polarNight);
  EXPECT_EQ(engine.storage().sun.COS_ZEN, cosZen);
}

TEST(PredictPath, SetsThePrinterWidthOnEveryCall) {
  ConstantSeaLand sea(true);
  Engine engine;
  LinePrinter printer;
  printer.setWidth(80);
  std::array<BandSignal, kBandRows> signals{};
  EngineSettings st = settingsFor(kWorkedBands, 3, &sea, &printer);
  st.diagnostic = false;
  ASSERT_EQ(engine.predictPath(workedExampleRequest(2), st, signals).status, PredictStatus::ok);
  EXPECT_EQ(printer.width(), 128);
  EXPECT_EQ(printer.bytes(), "");
}

TEST(PredictPath, BounceAsksTheGridAtTheReflectionPoint) {
  struct Recorder : SeaLandQuery {
    int seaMapQuery(float lonWest, float lat) override {
      lons.push_back(lonWest);
      lats.push_back(lat);
      return 0;
    }
    std::vector<float> lons, lats;
  } rec;
  Engine engine;
  std::array<BandSignal, kBandRows> signals{};
  ASSERT_EQ(engine.predictPath(workedExampleRequest(2), settingsFor(kWorkedBands, 3, &rec), signals).status,
            PredictStatus::ok);
  ASSERT_EQ(rec.lons.size(), 1u);  // n - 1 bounces
  EXPECT_NEAR(rec.lons[0], 41.80, 0.01);
  EXPECT_NEAR(rec.lats[0], 51.98, 0.01);
  EXPECT_EQ(engine.storage().lastSeaFlag, 0);
}

}  // namespace
}  // namespace quorix
