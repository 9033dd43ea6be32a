#include "settings/menu_keys.hpp"

#include "core/typed_answer.hpp"
#include "platform/platform.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

int digitValue(std::string_view key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

int inputWholeNumber(Platform& platform, std::string_view prompt) {
  return wholeNumber(platform.inputNumber(prompt)).value_or(0);
}

bool blankAnswer(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::optional<float> inputNumberOrKeep(Platform& platform, std::string_view prompt) {
  const std::string line = platform.inputAccepted(
      prompt, [](std::string_view typed) { return blankAnswer(typed) || readNumberAnswer(typed).has_value(); });
  if (blankAnswer(line)) return std::nullopt;
  return readNumberAnswer(line);
}

}  // namespace quorix
