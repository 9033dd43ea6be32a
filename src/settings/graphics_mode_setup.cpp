#include "settings/graphics_mode_setup.hpp"

#include "platform/platform.hpp"
#include "settings/graphics_mode.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {

void showVideoModeError(ProgramContext& ctx) {
  Platform& p = ctx.platform;
  p.clearScreen();
  p.locate(10, 1);
  p.printLine("                            Video Screen Selection Error");
  p.printLine();
  p.printUsing("The Selected Video Mode ( & ) is not possible on your Machine.", {ctx.settings.graphicsModeName});
  p.printLine();
  p.printLine("              Hit <Enter> to Return to the Option Menu to ");
  p.printLine("              Select a Valid Graphics Mode Using Option 6");
  ctx.run.videoModeError = true;
  p.inputText("");
}

}  // namespace

void setupGraphicsMode(ProgramContext& ctx) {
  const std::optional<int> mode = screenModeForName(ctx.settings.graphicsModeName);
  if (mode) ctx.run.screenMode = *mode;
  // The layout is taken even when the switch below fails.
  if (const std::optional<GraphicsModeParams> params = graphicsModeParamsForScreenMode(ctx.run.screenMode)) {
    ctx.run.mode = *params;
  }
  // An unknown name leaves no mode worth entering (at start-up there is none
  // at all), so it is refused like a mode the display cannot provide.
  if (!mode || !ctx.platform.enterMode(ctx.run.screenMode)) showVideoModeError(ctx);
}

}  // namespace quorix
