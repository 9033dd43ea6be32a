#include "settings/graphics_mode_setup.hpp"

#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"

namespace quorix {

namespace {

void showVideoModeError(Platform& p, const ProgramSettings& settings, RunState& run) {
  p.clearScreen();
  p.locate(10, 1);
  p.printLine("                            Video Screen Selection Error");
  p.printLine();
  p.printUsing("The Selected Video Mode ( & ) is not possible on your Machine.", {settings.graphicsModeName});
  p.printLine();
  p.printLine("              Hit <Enter> to Return to the Option Menu to ");
  p.printLine("              Select a Valid Graphics Mode Using Option 6");
  run.videoModeError = true;
  p.inputText("");
}

}  // namespace

void setupGraphicsMode(Platform& platform, const ProgramSettings& settings, RunState& run) {
  const std::optional<int> mode = screenModeForName(settings.graphicsModeName);
  if (mode) run.screenMode = *mode;
  // The layout is taken even when the switch below fails.
  if (const std::optional<GraphicsModeParams> params = graphicsModeParamsForScreenMode(run.screenMode)) {
    run.mode = *params;
  }
  // An unknown name leaves no mode worth entering (at start-up there is none
  // at all), so it is refused like a mode the display cannot provide.
  if (!mode || !platform.enterMode(run.screenMode)) showVideoModeError(platform, settings, run);
}

}  // namespace quorix
