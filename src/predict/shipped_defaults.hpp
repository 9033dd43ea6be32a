#pragma once
// The defaults file the program ships (data/QUORIX.DEF), built into the
// batch tool: with the home given, its values stand in for a missing
// defaults file.
#include <string_view>

namespace quorix {

// The shipped file's bytes.
std::string_view shippedDefaultsText();

}  // namespace quorix
