/*
 * Queues keystrokes first in, first out, and converts between key numbers and their two-byte text.
 */
#include "platform/key_buffer.hpp"

namespace quorix {

bool KeyBuffer::push(std::string key) {
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

std::string KeyBuffer::pop() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

std::string functionKeyText(int n) {
  if (n < 1 || n > 10) return {};
  std::string k(1, '\0');
  // F1 gives 59 and F10 gives 68.
  k += static_cast<char>(58 + n);
  return k;
}

std::string extendedKeyText(int code) {
  std::string k(1, '\0');
  k += static_cast<char>(code);
  return k;
}

int functionKeyNumber(std::string_view key) {
  if (key.size() != 2 || key[0] != '\0') return 0;
  // Without the cast, codes from 128 up could turn negative where char is signed.
  const int code = static_cast<unsigned char>(key[1]);
  return code >= 59 && code <= 68 ? code - 58 : 0;
}

}  // namespace quorix
