#include "settings/menu_keys.hpp"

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

}  // namespace quorix
