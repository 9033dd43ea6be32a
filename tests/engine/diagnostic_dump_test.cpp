#include "engine/diagnostic_dump.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine_test_support.hpp"
#include "core/line_printer.hpp"

namespace quorix {
namespace {

TEST(DiagnosticDump, WorkedExampleHopBlocks) {
  ConstantSeaLand sea(true);
  Engine engine;
  LinePrinter printer;
  std::array<BandSignal, kBandRows> signals{};
  const auto rows = test::bandTable(std::array<float, 3>{7, 14, 21});
  ASSERT_EQ(engine.predictPath(test::workedExampleRequest(2), test::settingsFor(rows, 3, &sea, &printer), signals)
                .status,
            PredictStatus::ok);
  // Hop 2: its bounce point was sea; MaxiMUF has not run in this engine's
  // life, so its height and latitude print as 0.
  const std::string hop2 =
      "KHOP =   2 GMT=  12  Fv=    7.3 Fv1=    9.2 Mf=  3.136 MUF=    23.0 \r\n"
      "           HT.F2=         325.0         0.0          Z.MAG=     0.0 \r\n"
      "           E.SCREEN=    8.7 E.LUF=    9.7 E.CUTOFF=    9.4 F.LUF=    12.1 \r\n"
      "     C.LAT=  47.2  C.LON=  60.3 YR.ANGLE=  90.5 TILT.ANGLE=  -0.2 COS.ZEN= 0.682\r\n"
      "     R.LAT=  52.0  R.LON=  41.8 ELEV=   6.1 PHID=  78.7 R.SLANT= 1495 PATH.LOSS= 157.5\r\n"
      "     F=   7.0 TX.LOSS= -9.8 RX.LOSS= -9.8 REF.LOSS= -0.6 ABSORB= 61.1 PR= -43.1   -1\r\n"
      "     F=  14.0 TX.LOSS= -4.3 RX.LOSS= -4.3 REF.LOSS= -1.0 ABSORB= 20.0 PR=   2.6   -1\r\n"
      "     F=  21.0 TX.LOSS= -1.0 RX.LOSS= -1.0 REF.LOSS= -1.5 ABSORB=  9.7 PR=  15.3   -1\r\n"
      "\r\n";
  const std::string& out = printer.bytes();
  const auto at = out.find("KHOP =   2");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(out.substr(at), hop2);
  // Hop 1 starts at the DX station (51 N, 0) and shows the sea flag left by
  // an earlier query: none yet, so 0.
  EXPECT_NE(out.find("     R.LAT=  51.0  R.LON=   0.0 ELEV=   6.1"), std::string::npos);
  EXPECT_NE(out.find("PR=  12.5    0\r\n"), std::string::npos);
  EXPECT_EQ(out.find("KHOP =   1"), 0u);
}

TEST(DiagnosticDump, BlockWithoutBandsAndAfterMaxiMuf) {
  ConstantSeaLand sea(false);
  Engine engine;
  LinePrinter printer;
  std::array<BandSignal, kBandRows> signals{};
  const auto rows = test::bandTable(std::array<float, 1>{14});
  ASSERT_EQ(engine.predictPath(test::workedExampleRequest(1), test::settingsFor(rows, 0, &sea, &printer), signals)
                .status,
            PredictStatus::ok);
  const std::vector<std::string> lines = hopDumpLines(engine.storage(), 2);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "");
  // MaxiMUF's Fv and its last height and corrected latitude.
  EXPECT_EQ(lines[1], "           HT.F2=         325.0       325.0          Z.MAG=    60.1 ");
  // Two hops of six lines each.
  std::size_t lineEnds = 0;
  for (std::size_t p = printer.bytes().find("\r\n"); p != std::string::npos; p = printer.bytes().find("\r\n", p + 2)) {
    ++lineEnds;
  }
  EXPECT_EQ(lineEnds, 12u);
}

// Lines of the last hop block printed since the given offset.
std::vector<std::string> lastBlock(const std::string& bytes, std::size_t from) {
  const std::size_t at = bytes.rfind("KHOP =");
  std::vector<std::string> lines;
  if (at == std::string::npos || at < from) return lines;
  for (std::size_t p = at, e; (e = bytes.find("\r\n", p)) != std::string::npos; p = e + 2) {
    lines.push_back(bytes.substr(p, e - p));
  }
  return lines;
}

// Values that belong to an evaluation which did not run for a hop are
// printed as the last one that did run left them, across calls too: the
// MaxiMUF height and corrected latitude, the sea flag of the last bounce
// and, in polar night, COS.ZEN of the last point with a sunrise.
TEST(DiagnosticDump, ShowsWhatEarlierCallsLeft) {
  ConstantSeaLand sea(true), land(false);
  Engine engine;
  LinePrinter printer;
  std::array<BandSignal, kBandRows> signals{};
  const auto rows = test::bandTable(std::array<float, 1>{14});

  // MaxiMUF on the two-hop path; its bounce is on sea.
  ASSERT_EQ(engine.predictPath(test::workedExampleRequest(1), test::settingsFor(rows, 1, &sea, &printer), signals)
                .status,
            PredictStatus::ok);
  const std::vector<std::string> maxi = lastBlock(printer.bytes(), 0);
  ASSERT_EQ(maxi.size(), 7u);
  ASSERT_EQ(maxi[5].substr(maxi[5].size() - 5), "   -1");

  // MiniMUF, one hop, no bounce: the same height line (same SSN) and the
  // sea flag of the call before.
  PathRequest oneHop = test::workedExampleRequest(2);
  oneHop.dx = {45.0f, -70.0f};
  std::size_t mark = printer.bytes().size();
  ASSERT_EQ(engine.predictPath(oneHop, test::settingsFor(rows, 1, &land, &printer), signals).status,
            PredictStatus::ok);
  const std::vector<std::string> mini = lastBlock(printer.bytes(), mark);
  ASSERT_EQ(mini.size(), 7u);
  EXPECT_EQ(mini[0].substr(0, 10), "KHOP =   1");
  EXPECT_EQ(mini[1], maxi[1]);
  EXPECT_NE(mini[1].find("Z.MAG=    60.1"), std::string::npos);
  EXPECT_EQ(mini[5].substr(mini[5].size() - 5), "   -1");

  // A one-hop path whose control point is in polar night keeps the lit
  // point's COS.ZEN; the season angles are its own.
  PathRequest dark = oneHop;
  dark.month = 12;
  dark.home = {84.0f, 0.0f};
  dark.dx = {86.0f, 0.0f};
  mark = printer.bytes().size();
  ASSERT_EQ(engine.predictPath(dark, test::settingsFor(rows, 1, &land, &printer), signals).status,
            PredictStatus::ok);
  ASSERT_TRUE(engine.storage().sun.polarNight);
  const std::vector<std::string> night = lastBlock(printer.bytes(), mark);
  ASSERT_EQ(night.size(), 7u);
  const std::size_t cz = mini[3].find("COS.ZEN=");
  ASSERT_NE(cz, std::string::npos);
  EXPECT_EQ(night[3].substr(cz), mini[3].substr(cz));
  EXPECT_NE(night[3].substr(0, cz), mini[3].substr(0, cz));
}

}  // namespace
}  // namespace quorix
