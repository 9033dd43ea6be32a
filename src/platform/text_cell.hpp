#pragma once
// One cell of the text screen, as the text layer keeps it and a backend
// sees it when it presents the screen.
#include <cstdint>

namespace quorix {

// What a backend sees of the screen when it presents it.
struct TextCell {
  std::uint8_t ch = ' ';  // code page 437
  std::uint8_t fg = 7;    // 0..15
  std::uint8_t bg = 0;    // 0..15
  bool blink = false;
};

}  // namespace quorix
