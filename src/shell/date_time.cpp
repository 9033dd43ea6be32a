#include "shell/date_time.hpp"

#include "platform/platform.hpp"
#include "platform/input_panel.hpp"
#include "core/numeric.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {
// Asks until the answer is empty or a date (time) as typedDateText reads
// it, and gives it in the two-digit form; a refused answer clears the panel
// and names the ranges above the prompt.
std::string askInRange(ProgramContext& ctx, std::string_view prompt,
                       std::optional<std::string> (*typed)(std::string_view), std::string_view hint) {
  for (;;) {
    std::string answer = ctx.platform.inputText(prompt);
    if (answer.empty()) return answer;
    if (std::optional<std::string> text = typed(answer)) return *text;
    clearInputPanel(ctx.platform, ctx.run.mode.textRows);
    ctx.platform.printLine(hint);
  }
}
}  // namespace

void enterDateTime(ProgramContext& ctx) {
  RunState& run = ctx.run;
  // Both answers are in before either is stored (a prompt left with Escape
  // changes nothing).
  std::string date = askInRange(ctx, "Date (MM-DD) ", typedDateText, "Month 1-12, day 1-31");
  std::string time = askInRange(ctx, "Time (HH:MM) ", typedTimeText, "Hour 0-23, minute 0-59");
  // A typed date is in this year of the system clock: the zone's rules for
  // it say which UTC the typed time is.
  const std::string today = ctx.platform.dateText();
  run.clockYear = static_cast<int>(numberAtCharacter(today, 7));
  if (date.empty()) run.dateText = today;
  else run.dateText = std::move(date);
  run.timeText = time.empty() ? ctx.platform.timeText() : std::move(time);
}

void takeSystemDateTime(ProgramContext& ctx) {
  ctx.run.dateText = ctx.platform.dateText();
  ctx.run.clockYear = static_cast<int>(numberAtCharacter(ctx.run.dateText, 7));
  ctx.run.timeText = ctx.platform.timeText();
}

}  // namespace quorix
