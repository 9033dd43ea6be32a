/*
 * Blanks the panel by overprinting spaces, which leaves the columns to its right alone, and pauses
 * by counting.
 */
#include "shell/input_panel.hpp"

#include <string>

#include "platform/platform.hpp"
#include "shell/program_context.hpp"

namespace quorix {

void clearInputPanel(ProgramContext& ctx) {
  Platform& p = ctx.platform;
  const std::string blanks(24, ' ');
  for (int row = 5; row <= ctx.run.mode.textRows - 1; ++row) {
    p.locate(row, 1);
    p.print(blanks);
  }
  p.locate(5, 1);
}

void shortDelay() {
  // Volatile keeps the compiler from removing the otherwise useless loop.
  volatile int count = 0;
  for (int i = 1; i <= 10000; ++i) count = i;
  (void)count;
}

}  // namespace quorix
