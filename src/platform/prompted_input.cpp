#include "platform/prompted_input.hpp"

namespace quorix {

bool LineEditor::take(std::string_view key) {
  if (key.size() != 1) return false;  // extended keys
  const auto ch = static_cast<unsigned char>(key[0]);
  if (ch == '\r') {
    screen_.newLine();
    return true;
  }
  if (ch == '\b') {
    if (!text_.empty()) eraseLast();
    return false;
  }
  if (ch == 0x1b) {
    while (!text_.empty()) eraseLast();
    return false;
  }
  if (ch < 32 || ch == 127 || text_.size() >= kMaxLength) return false;
  text_ += static_cast<char>(ch);
  screen_.write(key);
  return false;
}

void LineEditor::eraseLast() {
  text_.pop_back();
  screen_.backOne();
  const int row = screen_.row(), col = screen_.column();
  screen_.write(" ");
  screen_.locate(row, col);
}

}  // namespace quorix
