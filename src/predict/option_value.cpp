#include "predict/option_value.hpp"

#include "prediction/date_time_text.hpp"

namespace quorix {

std::string_view optionNamed(std::string_view arg, std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    if (arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')) {
      return name;
    }
  }
  return {};
}

bool optionValue(std::span<const std::string> args, std::size_t& i, std::string_view name, std::string& value,
                 std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      error = std::string(name) + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  }
  value = arg.substr(name.size() + 1);
  return true;
}

std::optional<std::string> dateOptionValue(const std::string& value, std::string& error) {
  std::optional<std::string> date = typedDateText(value);
  if (!date) {
    error = "--date \"" + value + "\" is no date: MM-DD (or M-D, MM/DD, MM.DD) with month 1-12 "
            "and a day the month has";
  }
  return date;
}

}  // namespace quorix
