// The cluster spots (F12) in whole sessions of the program on the headless
// platform, from a recorded session: on, a marker at each spot's DX and the
// latest spots in the side panel; a spot's number predicts it as F1 does;
// 0 gives back the screen as it was.  Without a source F12 says how to give one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "shell/application.hpp"
#include "shell/spots_panel.hpp"
#include "../support/file_text.hpp"
#include "../support/shot_pixels.hpp"
#include "program_session.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = "{ENTER}x{F5}";  // title key, the options menu accepted, the map composed

using test::differing;

std::vector<std::string> recordedSession() {
  std::istringstream in(test::slurp(fs::path(QUORIX_SOURCE_DIR) / "tests/cluster/fixtures/cluster_session.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SpotsSession : public test::ProgramSession {
 protected:
  int run(const std::string& keys, SpotSource spots) { return runSession(keys, "03-21-2027 11:00:00", std::move(spots)); }
  std::vector<std::uint32_t> pixels(const std::string& name) const { return test::viewportPixels(shot(name)); }
};

TEST_F(SpotsSession, SpotsOnTheMapAPickPredictsAndZeroGivesTheScreenBack) {
  SpotSource source;
  source.recordedLines = recordedSession();
  ASSERT_EQ(run(std::string(kStart) + "{SHOT before}{F12}{SHOT on}{F12}{SHOT prompt}1{ENTER}{SHOT picked}"
                                      "{F12}0{ENTER}{SHOT off}{F1}JA1{ENTER}{ENTER}{SHOT byF1}{F9}",
                std::move(source)),
            0);
  // Newest first, one per call and band: JA1ABC's second 20 m spot stands
  // for its first; junk lines are no spots.
  EXPECT_EQ(textRow("on", 5), "Spots  F12: # to predict");
  EXPECT_EQ(textRow("on", 6), " 1 JA1ABC   20m CW   -16");
  EXPECT_EQ(textRow("on", 7), " 2 Q9ZZZ    20m CW    --");
  EXPECT_EQ(textRow("on", 10).substr(0, 21), " 5 G3XYZ    80m FT8 -");
  EXPECT_EQ(textRow("on", 12), " 7 EA8ABC   40m CW  -108");
  EXPECT_EQ(textRow("on", 13), " 8 JA1ABC   15m FT8   -4");
  EXPECT_EQ(textRow("on", 14), "");
  EXPECT_EQ(textRow("on", 30).substr(0, 6), " F1Pfx");
  const auto before = pixels("before"), on = pixels("on");
  ASSERT_FALSE(before.empty());
  const std::uint32_t open = platform->screenView().palette[10];
  EXPECT_GT(std::count(on.begin(), on.end(), open), std::count(before.begin(), before.end(), open))
      << "ZS6AAA's marker is open";
  EXPECT_GT(differing(before, on), 200u);
  EXPECT_LT(differing(before, on), before.size() / 20) << "only the markers";

  EXPECT_NE(test::slurp(dir / "prompt.txt").find(kSpotsPrompt), std::string::npos);
  // Spot 1 predicted as F1 predicts JA1: the same summary and path.
  EXPECT_NE(textRow("picked", 1).find("JA1  Kanto, Japan"), std::string::npos) << textRow("picked", 1);
  for (int row = 1; row <= 29; ++row) EXPECT_EQ(textRow("picked", row), textRow("byF1", row)) << "row " << row;
  // Off: the map and the prediction as they were, no marker left.
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(textRow("off", row), textRow("byF1", row)) << "row " << row;
  EXPECT_EQ(pixels("off"), pixels("byF1"));
}

TEST_F(SpotsSession, WithoutASourceF12SaysHowToGiveOneAndTheMapStays) {
  ASSERT_EQ(run(std::string(kStart) + "{SHOT before}{F12}{SHOT after}{F9}", {}), 0);
  EXPECT_EQ(textRow("after", 5), "No spots: start with");
  EXPECT_EQ(textRow("after", 7), "--cluster HOST:PORT");
  EXPECT_EQ(pixels("after"), pixels("before"));
}

}  // namespace
}  // namespace quorix
