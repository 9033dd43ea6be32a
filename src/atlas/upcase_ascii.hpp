#pragma once
// Upper case for typed texts: only the letters a to z change, so texts in
// the code page's other letters compare exactly as typed.
#include <string>
#include <string_view>

namespace quorix {

void upcaseAscii(std::string& text);
std::string upcasedAscii(std::string_view text);

}  // namespace quorix
