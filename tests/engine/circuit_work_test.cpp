// The hour-independent work the engine keeps for the last circuit: a run
// of predictions gives the same bits, dumps and storage whether the engine
// kept that work from call to call or made it afresh every time.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <random>
#include <string>

#include "core/line_printer.hpp"
#include "engine/engine.hpp"
#include "engine_test_support.hpp"

namespace quorix {
namespace {

// Sea on alternate 10-degree squares: bounces of one path meet both.
class Checkerboard : public SeaLandQuery {
 public:
  int seaMapQuery(float lonWest, float lat) override {
    return (static_cast<int>((lonWest + 360.0f) / 10.0f) + static_cast<int>((lat + 90.0f) / 10.0f)) % 2 == 0 ? -1
                                                                                                             : 0;
  }
};

struct Outcome {
  PredictResult result;
  std::array<BandSignal, kBandRows> signals{};
  std::string dump;
};

Outcome predict(Engine& engine, const PathRequest& rq, EngineSettings st, bool dump = true) {
  Outcome r;
  LinePrinter printer;
  st.printer = &printer;
  st.diagnostic = dump;
  r.result = engine.predictPath(rq, st, r.signals);
  r.dump = printer.bytes();
  return r;
}

void expectSameBits(const Outcome& kept, const Outcome& fresh, int step) {
  ASSERT_EQ(kept.result.status, fresh.result.status) << "step " << step;
  const PathPrediction& a = kept.result.prediction;
  const PathPrediction& b = fresh.result.prediction;
  EXPECT_EQ(a.hops, b.hops) << "step " << step;
  for (auto [x, y] : {std::pair{a.Fmuf, b.Fmuf}, {a.Fluf, b.Fluf}, {a.FEcof, b.FEcof}, {a.GMT, b.GMT}, {a.ELEV, b.ELEV}}) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y)) << "step " << step;
  }
  for (std::size_t i = 0; i < kBandRows; ++i) {
    const BandSignal& s = kept.signals[i];
    const BandSignal& t = fresh.signals[i];
    for (auto [x, y] : {std::pair{s.Ltx, t.Ltx}, {s.Lrx, t.Lrx}, {s.Lref, t.Lref}, {s.Labs, t.Labs}, {s.Prcv, t.Prcv}}) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y)) << "step " << step << " row " << i;
    }
  }
  EXPECT_EQ(kept.dump, fresh.dump) << "step " << step;
}

// A random circuit, moment and band table of every method.
struct RandomCase {
  PathRequest rq;
  EngineSettings st;
};
RandomCase randomCase(std::mt19937& rng, const std::array<BandEntry, kBandRows>& rows, SeaLandQuery* ground) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const int methods[] = {1, 2, -1, -2, 3};
  RandomCase c{test::workedExampleRequest(methods[rng() % 5]), test::settingsFor(rows, 1, ground)};
  c.rq.home = {180 * u(rng) - 90, 360 * u(rng) - 180};
  c.rq.dx = {180 * u(rng) - 90, 360 * u(rng) - 180};
  c.rq.SSN = 250 * u(rng);
  c.rq.month = 1 + static_cast<int>(rng() % 12);
  c.rq.day = 1 + static_cast<float>(rng() % 28);
  c.rq.longPath = rng() % 4 == 0;
  c.rq.localTime = 24 * u(rng);
  c.st.bandCount = 1 + static_cast<int>(rng() % 10);
  c.st.minElevation = 10 * u(rng);
  return c;
}

// Each step changes one input, most often only the hour (as a day's
// predictions do), sometimes something the kept work depends on.
TEST(CircuitWork, KeptWorkGivesTheBitsOfFreshWork) {
  std::mt19937 rng(1987);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  auto rows = test::bandTable(std::array<float, 10>{1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f});
  rows[2].homeVertical = true;
  rows[5].dxVertical = true;
  Checkerboard board;
  ConstantSeaLand sea(true), land(false);
  SeaLandQuery* grounds[] = {&board, &sea, &land};
  PathRequest rq = test::workedExampleRequest(1);
  EngineSettings st = test::settingsFor(rows, 10, &board);
  Engine kept, fresh;
  const int methods[] = {1, 2, -1, -2, 3};
  for (int step = 0; step < 400; ++step) {
    switch (rng() % 16) {
      case 0: rq.home = {180 * u(rng) - 90, 360 * u(rng) - 180}; break;
      case 1: rq.dx = {180 * u(rng) - 90, 360 * u(rng) - 180}; break;
      case 2: rq.dx.lat = rq.dx.lat == 0.0f ? -0.0f : 0.0f; break;  // the sign of a zero is an input too
      case 3: rq.SSN = 250 * u(rng); break;
      case 4: rq.month = 1 + static_cast<int>(rng() % 12); break;
      case 5: rq.day = 1 + static_cast<float>(rng() % 28); break;
      case 6: rq.methodCode = methods[rng() % 5]; break;
      case 7: rq.extraHops = static_cast<int>(rng() % 3); break;
      case 8: rq.longPath = !rq.longPath; break;
      case 9: st.minElevation = u(rng) < 0.1f ? 82.0f : 10 * u(rng); break;  // 82: too many hops to keep
      case 10: {
        BandEntry& e = rows[rng() % 10];
        e.frequency = 1.8f + 28 * u(rng);
        e.wavelength = 300.0f / e.frequency;
        e.homeHeight = 30 * u(rng);
        e.homeVertical = !e.homeVertical;
        break;
      }
      case 11: st.bandCount = static_cast<int>(rng() % 11); break;
      case 12: st.seaLand = grounds[rng() % 3]; break;
      default: rq.localTime = 48 * u(rng) - 12; break;
    }
    fresh.forgetCircuit();
    const Outcome a = predict(kept, rq, st);
    const Outcome b = predict(fresh, rq, st);
    expectSameBits(a, b, step);
    if (HasFailure()) return;
  }
}

// An engine reused with its storage reset before each call (as an area
// map's workers use theirs) gives what a new engine gives, dump included,
// on unrelated requests one after another.
TEST(CircuitWork, ResetStorageGivesANewEnginesBits) {
  std::mt19937 rng(1991);
  auto rows = test::bandTable(std::array<float, 10>{1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f});
  rows[3].homeVertical = true;
  Checkerboard board;
  Engine reused;
  for (int step = 0; step < 300; ++step) {
    const RandomCase c = randomCase(rng, rows, &board);
    reused.resetStorage();
    Engine fresh;
    expectSameBits(predict(reused, c.rq, c.st), predict(fresh, c.rq, c.st), step);
    if (HasFailure()) return;
  }
  // Without the reset the storage carries over and the dump shows it: the
  // comparison above would see a missing reset.
  PathRequest maxi = test::workedExampleRequest(1), mini = test::workedExampleRequest(2);
  mini.dx.lon = 20.0f;
  const EngineSettings st = test::settingsFor(rows, 10, &board);
  Engine carried, fresh;
  predict(carried, maxi, st);
  EXPECT_NE(predict(carried, mini, st).dump, predict(fresh, mini, st).dump);
}

// A prediction's results never depend on the storage it starts from (only
// the dump shows that storage): an engine whose storage carries over from
// one unrelated request to the next gives a new engine's results, so a
// caller that prints no dump need not reset it.
TEST(CircuitWork, ResultsDoNotDependOnTheStorageCarriedOver) {
  std::mt19937 rng(1994);
  const auto rows = test::bandTable(
      std::array<float, 10>{1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f});
  Checkerboard board;
  Engine carried;
  for (int step = 0; step < 600; ++step) {
    RandomCase c = randomCase(rng, rows, &board);
    if (step % 5 == 0) c.rq.home.lat = step % 10 == 0 ? 89.0f : -89.0f;  // polar nights leave sun values standing
    Engine fresh;
    expectSameBits(predict(carried, c.rq, c.st, false), predict(fresh, c.rq, c.st, false), step);
    if (HasFailure()) return;
  }
}

// What only the dump shows is found only for it (MiniMUF's MUF beside
// MaxiMUF's, the hops of a negative method code that bound nothing, the
// MaxiMUF of hops whose bounds lie above another's): the results with and
// without the dump are the same bits, whole days of circuits of every
// method.
TEST(CircuitWork, TheDumpChangesNoResult) {
  std::mt19937 rng(2027);
  const auto rows = test::bandTable(
      std::array<float, 10>{1.8f, 3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f, 29.0f});
  Checkerboard board;
  Engine printing, quiet;
  for (int circuit = 0; circuit < 100; ++circuit) {
    RandomCase c = randomCase(rng, rows, &board);
    for (int hour = 0; hour <= 24; ++hour) {
      c.rq.localTime = static_cast<float>(hour);
      printing.resetStorage();
      quiet.resetStorage();
      Outcome a = predict(printing, c.rq, c.st, true), b = predict(quiet, c.rq, c.st, false);
      ASSERT_FALSE(a.dump.empty());
      ASSERT_TRUE(b.dump.empty());
      a.dump.clear();
      expectSameBits(a, b, circuit * 25 + hour);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace quorix
