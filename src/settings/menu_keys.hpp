#pragma once
// Reading the operator's choices on the menu pages.
#include <string_view>

namespace quorix {

class Platform;

// The digit value of a keystroke, 0 for anything that is not a digit
// (extended keys included).
int digitValue(std::string_view key);

// A whole number typed at the prompt; 0 when it does not fit an integer.
int inputWholeNumber(Platform& platform, std::string_view prompt);

}  // namespace quorix
