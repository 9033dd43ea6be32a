#pragma once
// The options menu page as text: the lines with the settings filled in.
#include <string>
#include <vector>

#include "core/records.hpp"

namespace quorix {

// Every line of the page, the last one (the choice prompt) without its
// line end.
std::vector<std::string> optionsMenuLines(const ProgramSettings& settings);

}  // namespace quorix
