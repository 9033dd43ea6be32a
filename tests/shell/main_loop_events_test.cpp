// The main loop's wait against events that arrive in awkward places: a
// function key trapped while the auto redraw runs inside the wait.  The
// scripted backend hands out its keys at any read, background reads
// included, as a real keyboard does when keys come in while the program is
// busy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "scripted_backend.hpp"
#include "../support/home_zone.hpp"
#include "shell/main_loop.hpp"
#include "shell/program_context.hpp"

namespace quorix {
namespace {

const std::string kF1 = std::string(1, '\0') + char(59);

// F1 and the prefix typed after it come in while the timer's redraw runs
// inside the loop's wait: the redraw finishes its picture, the wait ends with
// option 1, and the prefix reaches the lookup.
TEST(MainLoopEvents, AFunctionKeyDuringTheAutoRedrawWaitsForTheRedrawToFinish) {
  auto owned = std::make_unique<test::ScriptedBackend>(std::vector<test::ScriptKey>{},
                                                       test::ScriptedBackend::Delivery::atAnyRead);
  test::ScriptedBackend& backend = *owned;
  Platform platform(std::move(owned));
  ProgramContext ctx(platform);
  ctx.run.mode.textRows = 25;

  bool composedWhole = false;
  ProgramServices services;
  services.prepareMapScreen = [] {};
  services.pollSpots = [] {};
  services.composeMap = [&] {
    composedWhole = false;
    backend.add({{kF1, {}}, {"G", {}}, {"\r", {}}});
    platform.idle();  // the keys are read here, in the middle of the picture
    platform.locate(2, 1);
    composedWhole = true;
  };
  std::string typed = "(not asked)";
  services.lookupByPrefix = [&] {
    typed = platform.inputText("Enter DX Prefix");
    return -1;
  };

  MainLoop loop(ctx, services);
  loop.attachHandlers();
  ASSERT_TRUE(platform.setTimer(60, [&] { ctx.autoRedraw(); }));
  platform.timerOn(true);
  backend.advanceAtNextRead(61.0);  // the redraw falls due inside the wait

  const int option = loop.waitForOption();
  EXPECT_TRUE(composedWhole);
  EXPECT_EQ(option, 1);
  loop.runOption(option);
  EXPECT_EQ(typed, "G");
}


// The options menu says whether it rebuilt the map; after a rebuild a plain
// key at the next wait runs the prefix lookup, otherwise the menu again.
TEST(MainLoopOptions, AfterARebuildingMenuAPlainKeyRunsThePrefixLookup) {
  for (const bool rebuilt : {true, false}) {
    SCOPED_TRACE(rebuilt ? "map rebuilt" : "map loaded");
    auto owned = std::make_unique<test::ScriptedBackend>(test::keys("x"));
    Platform platform(std::move(owned));
    ProgramContext ctx(platform);
    ctx.run.mode.textRows = 25;
    ProgramServices services;
    services.prepareMapScreen = [] {};
    services.pollSpots = [] {};
  services.pollSpots = [] {};
    services.composeMap = [] {};
    services.runOptionsMenu = [rebuilt] { return rebuilt; };
    MainLoop loop(ctx, services);
    loop.attachHandlers();
    ctx.run.selectedOption = static_cast<int>(MainOption::changeParameters);
    loop.runOption(ctx.run.selectedOption);
    const int next = loop.waitForOption();  // the plain key "x"
    EXPECT_EQ(next, static_cast<int>(rebuilt ? MainOption::prefixLookup : MainOption::changeParameters));
  }
}

// The title names the UTC of the map: F4's 12:00 in Denver on 1 July is 18 UTC,
// and real time (the clock at 1e9 s) is 01:46 UTC on 9 September 2001.
TEST(MainLoopTitle, TheTitleShowsTheUtcOfTheMap) {
  const test::HomeZone denver("America/Denver");
  auto owned = std::make_unique<test::ScriptedBackend>(test::keys("07-01\r12:00\r"));
  test::ScriptedBackend& backend = *owned;
  Platform platform(std::move(owned));
  ProgramContext ctx(platform);
  ctx.run.mode.textRows = 25;
  ProgramServices services;
  services.prepareMapScreen = [] {};
  services.pollSpots = [] {};
  services.composeMap = [] {};
  MainLoop loop(ctx, services);
  loop.attachHandlers();
  loop.runOption(static_cast<int>(MainOption::fixedDateTime));
  EXPECT_EQ(backend.title(), "QUORIX87 \u2014 01 Jul 18:00 UTC");
  loop.runOption(static_cast<int>(MainOption::realTime));
  EXPECT_EQ(backend.title(), "QUORIX87 \u2014 09 Sep 01:46 UTC");
}

}  // namespace
}  // namespace quorix
