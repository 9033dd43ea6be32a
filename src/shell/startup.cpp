#include "shell/startup.hpp"

#include "platform/platform.hpp"
#include "shell/main_loop.hpp"
#include "shell/program_context.hpp"

namespace quorix {

void runProgram(ProgramContext& ctx, ProgramServices services) {
  ctx.platform.setTextColour(14, 0);
  // The text tables and the shared constants are fixed; the redraw interval
  // holds its 20 minutes until the defaults file is read.
  ctx.settings.redrawMinutes = 20.0f;
  const ProgramServices steps = services;
  MainLoop loop(ctx, std::move(services));
  loop.attachHandlers();
  steps.showTitle();
  steps.loadAtlas();
  steps.checkMapCache();
  if (steps.runOptionsMenu()) ctx.run.selectedOption = static_cast<int>(MainOption::prefixLookup);
  loop.realTime();
  loop.run();
}

}  // namespace quorix
