#include "shell/date_time.hpp"

#include "platform/platform.hpp"
#include "shell/input_panel.hpp"
#include "core/numeric.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {
// Asks until the answer is empty or in range; a refused answer clears the
// panel and names the ranges above the prompt.
std::string askInRange(ProgramContext& ctx, std::string_view prompt, bool (*inRange)(std::string_view),
                       std::string_view hint) {
  for (;;) {
    std::string answer = ctx.platform.inputText(prompt);
    if (answer.empty() || inRange(answer)) return answer;
    clearInputPanel(ctx);
    ctx.platform.printLine(hint);
  }
}
}  // namespace

void enterDateTime(ProgramContext& ctx) {
  RunState& run = ctx.run;
  run.dateText = askInRange(ctx, "Date (MM-DD) ", dateTextInRange, "Month 1-12, day 1-31");
  run.timeText = askInRange(ctx, "Time (HH:MM) ", timeTextInRange, "Hour 0-23, minute 0-59");
  if (run.dateText.empty()) run.dateText = ctx.platform.dateText();
  if (run.timeText.empty()) run.timeText = ctx.platform.timeText();
}

void takeSystemDateTime(ProgramContext& ctx) {
  ctx.run.dateText = ctx.platform.dateText();
  ctx.run.timeText = ctx.platform.timeText();
}

}  // namespace quorix
