#pragma once
// Reading the operator's choices on the menu pages.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

class Platform;

// The digit value of a keystroke, 0 for anything that is not a digit
// (extended keys included).
int digitValue(std::string_view key);

// A whole number typed at the prompt; 0 when it does not fit an integer.
int inputWholeNumber(Platform& platform, std::string_view prompt);

// A number typed at the prompt, or nothing for an empty (or blank) answer:
// the value shown stays.  Anything else is a "Redo from start".
std::optional<float> inputNumberOrKeep(Platform& platform, std::string_view prompt);

// An empty or blank answer.
bool blankAnswer(std::string_view line);

}  // namespace quorix
