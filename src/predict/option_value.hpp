#pragma once
// The batch tool's options that take a value, written "--name value" or
// "--name=value"; every option group (the command-line mode's own, the
// settings overrides, the outputs, the area mode) reads them by one rule.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorix {

// The one of names that arg is ("--name" itself, or "--name=..."); empty
// when it is none of them.
std::string_view optionNamed(std::string_view arg, std::span<const std::string_view> names);

// The value of option name, given at args[i]: what follows its "=", or the
// next argument (i then moves onto it).  False, with error set ("--prefix
// needs a value"), when there is no next argument or it is another option:
// "--prefix --summary" lacks the prefix.  A leading "-" alone does not make
// an option, so "--ssn -150" has a value.
bool optionValue(std::span<const std::string> args, std::size_t& i, std::string_view name, std::string& value,
                 std::string& error);

// A --date value read by the rule F4 uses ("6-21", "06/21", "06.21"; a day
// the month has) as "MM-DD"; nullopt with error set otherwise.
std::optional<std::string> dateOptionValue(const std::string& value, std::string& error);

}  // namespace quorix
