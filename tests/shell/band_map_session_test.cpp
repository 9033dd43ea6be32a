// The band map (F11) in whole sessions of the program on the headless
// platform: on, it shades the map viewport and shows its legend, keeps
// them through F5 and the auto redraw, lets the path draw over it; F11 0
// gives back the map as it was; the modes without colours say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "shell/application.hpp"
#include "shell/band_map.hpp"
#include "shell/program_context.hpp"
#include "../support/file_text.hpp"
#include "../support/shot_pixels.hpp"
#include "program_session.hpp"
#include "../support/home_zone.hpp"

namespace quorix {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = "{ENTER}x";  // title key; any non-digit accepts the options menu
constexpr const char* kClock = "03-21-2027 07:00:00";

using test::differing;
using test::Picture;
using test::readPicture;
using test::Viewport;
using test::viewportPixels;

class BandMapSession : public test::ProgramSession {
 protected:
  int run(const std::string& keys, const char* clock = kClock) { return runSession(keys, clock); }
};

TEST_F(BandMapSession, OnItShadesTheMapUntilF11WithZeroGivesItBack) {
  // F5 first so the map is the composed one, not the one just built.
  ASSERT_EQ(run(std::string(kStart) + "{F5}{SHOT before}{F11}{SHOT prompt}14{ENTER}{SHOT on}{F1}G{ENTER}{ENTER}"
                                      "{SHOT path}{F5}{SHOT again}{F11}0{ENTER}{SHOT off}{F11}14{ENTER}{WAIT 301}{SHOT redrawn}{F9}"),
            0);
  EXPECT_NE(text("prompt").find(kBandMapPrompt), std::string::npos) << text("prompt");
  const auto before = viewportPixels(shot("before"));
  const auto on = viewportPixels(shot("on"));
  ASSERT_EQ(before.size(), 401u * 381u);
  EXPECT_GT(differing(before, on), before.size() / 2) << "land and sea are shaded";
  // The legend in the side text area's last two rows, the key bar below it.
  // The hop rule and the UTC the shading is for: 07:00 on the test's clock, kept in UTC.
  EXPECT_EQ(textRow("on", 27), std::string(kBandMapHopRule) + " at 07:00 UTC");
  EXPECT_EQ(textRow("on", 28), "\u2588>MUF \u2588<LUF \u2592marginal");
  EXPECT_EQ(textRow("on", 29), "\u2588-20\u2588-10\u25880\u258810\u258820\u258830\u2588dB");
  EXPECT_EQ(textRow("on", 30).substr(0, 6), " F1Pfx");

  // The path and the signal table come on top; the shading stays.
  const Picture path = shot("path");
  const std::uint32_t pathColour = platform->screenView().palette[13];
  const auto withPath = viewportPixels(path);
  EXPECT_GT(std::count(withPath.begin(), withPath.end(), pathColour), 100);
  EXPECT_LT(differing(on, withPath), on.size() / 50) << "only the path differs";
  EXPECT_NE(text("path").find("Signal Predictions (dB)"), std::string::npos) << text("path");
  EXPECT_EQ(textRow("path", 29), textRow("on", 29));

  // F5 composes the map again, shaded the same way.
  EXPECT_EQ(viewportPixels(shot("again")), on);

  // Off: the map exactly as before, no legend.
  EXPECT_EQ(viewportPixels(shot("off")), before);
  EXPECT_EQ(textRow("off", 27), "");
  EXPECT_EQ(textRow("off", 28), "");
  EXPECT_EQ(textRow("off", 29), "");

  // On again, it stays through the auto redraw five minutes on.
  EXPECT_NE(text("redrawn").find("07:05"), std::string::npos) << text("redrawn");
  EXPECT_LT(differing(viewportPixels(shot("redrawn")), on), on.size() / 10) << "five minutes later";
  EXPECT_GT(differing(viewportPixels(shot("redrawn")), before), before.size() / 2);
  EXPECT_EQ(textRow("redrawn", 29), textRow("on", 29));
}

// F11 after a prediction: the prediction stays on the screen (the top
// rows with the Az/El line, the signal table's rows, the path) with the
// band map on and off; the map's lines stay on top of the shading.
TEST_F(BandMapSession, ThePredictionStaysOnTheScreen) {
  ASSERT_EQ(run(std::string(kStart) + "{F5}{SHOT before}{F1}JA1{ENTER}{ENTER}{SHOT path}{F11}14{ENTER}{SHOT on}"
                                      "{F11}0{ENTER}{SHOT off}{F9}"),
            0);
  ASSERT_NE(textRow("path", 3).find("Az="), std::string::npos) << text("path");
  ASSERT_EQ(textRow("path", 5), "Signal Predictions (dB)");
  for (int row = 1; row <= 26; ++row) {
    EXPECT_EQ(textRow("on", row), textRow("path", row)) << "row " << row;
    EXPECT_EQ(textRow("off", row), textRow("path", row)) << "row " << row;
  }
  const std::uint32_t pathColour = platform->screenView().palette[13];
  const auto withPath = viewportPixels(shot("path")), on = viewportPixels(shot("on"));
  const auto pathPixels = std::count(withPath.begin(), withPath.end(), pathColour);
  EXPECT_GT(pathPixels, 100);
  EXPECT_EQ(std::count(on.begin(), on.end(), pathColour), pathPixels) << "the path drawn again";
  EXPECT_EQ(viewportPixels(shot("off")), withPath) << "off: the map and the path as they were";

  // Every line pixel of the plain map (coasts, borders, grid: no ground
  // colour) is still a line where the band map shades: its colour, or
  // black over the light classes.
  const auto& palette = platform->screenView().palette;
  const auto before = viewportPixels(shot("before"));
  std::size_t lines = 0, kept = 0, blackened = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == palette[0] || before[i] == palette[1] || before[i] == palette[4] || before[i] == palette[12])
      continue;
    ++lines;
    kept += on[i] == before[i] || on[i] == palette[0] || on[i] == pathColour;
    const bool light = before[i] == palette[7] || before[i] == palette[10] || before[i] == palette[11] ||
                       before[i] == palette[14] || before[i] == palette[15];
    blackened += light && on[i] == palette[0];
  }
  EXPECT_GT(lines, 5000u);
  EXPECT_EQ(kept, lines);
  EXPECT_GT(blackened, 200u) << "light coasts over the light classes (30 dB and up, above the MUF) drawn black";
}

// The band map is made for the map's UTC, whatever zone the home clock
// keeps: 11:00 in Colorado on 1 March (MST) is 18:00 on a clock kept in UTC.
TEST_F(BandMapSession, ShadesForTheMomentsUtcInAnyZone) {
  std::vector<std::uint32_t> inUtc;
  {
    const test::HomeZone utc("UTC");
    ASSERT_EQ(run(std::string(kStart) + "{F5}{F11}14{ENTER}{SHOT on}{F9}", "03-01-2027 18:00:00"), 0);
    inUtc = viewportPixels(shot("on"));
  }
  const test::HomeZone denver("America/Denver");
  ASSERT_EQ(run(std::string(kStart) + "{F5}{F11}14{ENTER}{SHOT on}{F9}", "03-01-2027 11:00:00"), 0);
  ASSERT_FALSE(inUtc.empty());
  EXPECT_EQ(viewportPixels(shot("on")), inUtc);
}

TEST_F(BandMapSession, AnswersOutsideTheBandsAreAskedAgain) {
  ASSERT_EQ(run(std::string(kStart) + "{F11}45{ENTER}{SHOT again}-3{ENTER}0.5{ENTER}7.2{ENTER}{SHOT on}{F9}"), 0);
  EXPECT_NE(text("again").find(kBandMapPrompt), std::string::npos) << text("again");
  EXPECT_NE(textRow("on", 29).find("dB"), std::string::npos) << "7.2 MHz is within 1 to 30";
}

TEST_F(BandMapSession, ModesWithoutColoursSaySo) {
  std::string def = test::slurp(dir / "QUORIX.DEF");
  def.replace(0, def.find('\r'), "MCGA");
  std::ofstream(dir / "QUORIX.DEF", std::ios::binary) << def;
  ASSERT_EQ(run(std::string(kStart) + "{F5}{SHOT before}{F11}{SHOT after}{F9}"), 0);
  EXPECT_NE(text("after").find(kBandMapNeedsColour), std::string::npos) << text("after");
  EXPECT_EQ(viewportPixels(shot("after")), viewportPixels(shot("before")));
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// A mode after the frequency shades by the SNR against its need, and the
// legend names the mode; a bare frequency again shades by the signal.  An
// unknown mode is asked again.
TEST_F(BandMapSession, AModeAfterTheFrequencyShadesByItsSnr) {
  ASSERT_EQ(run(std::string(kStart) + "{F5}{F11}14{ENTER}{SHOT signal}{F11}14 psk31{ENTER}{SHOT again}"
                                      "14 FT8{ENTER}{SHOT ft8}{F11}7 cw{ENTER}{SHOT cw}{F11}14{ENTER}{SHOT back}{F9}"),
            0);
  EXPECT_NE(text("again").find(kBandMapPrompt), std::string::npos) << text("again");
  EXPECT_NE(text("again").find(kBandMapModeHint), std::string::npos) << text("again");
  EXPECT_EQ(textRow("ft8", 29), "FT8 \u2588-10\u25880\u2588+10\u2588+20\u2588dB");
  EXPECT_EQ(textRow("cw", 29), "CW \u2588-10\u25880\u2588+10\u2588+20\u2588dB");
  EXPECT_EQ(textRow("ft8", 28), textRow("signal", 28));  // the closed greys and the hatch as before
  const auto signal = viewportPixels(shot("signal")), ft8 = viewportPixels(shot("ft8"));
  EXPECT_GT(differing(signal, ft8), signal.size() / 20) << "the SNR classes colour other ground than the signal's";
  EXPECT_EQ(viewportPixels(shot("back")), signal);
  EXPECT_EQ(textRow("back", 29), textRow("signal", 29));
}

TEST(BandMapAnswer, AFrequencyAndAnOptionalMode) {
  const auto mode = [](std::string_view line) -> std::string {
    const auto a = readBandMapAnswer(line);
    if (!a) return "refused";
    return std::to_string(static_cast<int>(a->frequency)) + (a->mode ? " " + a->mode->name : "");
  };
  EXPECT_EQ(mode("14"), "14");
  EXPECT_EQ(mode(" 14 ft8 "), "14 ft8");
  EXPECT_EQ(mode("7 CW"), "7 cw");
  EXPECT_EQ(mode("0"), "0");
  EXPECT_EQ(mode("14 psk31"), "refused");
  EXPECT_EQ(mode("ft8"), "refused");
  EXPECT_EQ(mode("14 ft8 cw"), "refused");
  EXPECT_EQ(mode("fourteen"), "refused");
}

}  // namespace
}  // namespace quorix
