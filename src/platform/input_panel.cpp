/*
 * Blanks the side panel by printing spaces over it, and provides a short busy pause.
 */
#include "platform/input_panel.hpp"

#include <string>

#include "platform/platform.hpp"

namespace quorix {

void clearInputPanel(Platform& p, int textRows) {
  const std::string blanks(24, ' ');
  for (int row = 5; row <= textRows - 1; ++row) {
    p.locate(row, 1);
    p.print(blanks);
  }
  p.locate(5, 1);
}

void shortDelay() {
  // volatile keeps the compiler from dropping the loop.
  volatile int count = 0;
  for (int i = 1; i <= 10000; ++i) count = i;
  (void)count;
}

}  // namespace quorix
