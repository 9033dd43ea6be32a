#include "atlas/upcase_ascii.hpp"

namespace quorix {

void upcaseAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string upcasedAscii(std::string_view text) {
  std::string copy(text);
  upcaseAscii(copy);
  return copy;
}

}  // namespace quorix
