#include "engine/diagnostic_dump.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine_test_support.hpp"
#include "platform/line_printer.hpp"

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

}  // namespace
}  // namespace quorix
