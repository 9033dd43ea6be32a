#pragma once
// How a typed answer is read: the line is split at commas (a comma inside
// double quotes belongs to the text); each item loses its unquoted leading
// and trailing blanks.  One item is wanted: a second item, a number item
// that is not a number, or text after a closing quote, reads as nothing
// (the prompt asks again).  An empty answer reads as 0 or as empty text.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

std::optional<float> readNumberAnswer(std::string_view line);
std::optional<std::string> readTextAnswer(std::string_view line);

}  // namespace quorix
