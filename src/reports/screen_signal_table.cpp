/*
 * Writes the screen signal table from row 5 down, without restoring the text colour afterwards.
 */
#include "platform/platform.hpp"
#include "reports/signal_table.hpp"

namespace quorix {

void showSignalTable(Platform& platform, const SignalTableInput& in) {
  platform.locate(5, 1);
  platform.setTextColour(14, 0);
  for (const std::string& line : screenSignalTableLines(in)) platform.printLine(line);
}

}  // namespace quorix
