#pragma once
// The keyboard buffer: keystrokes in the order they arrived, in the classic
// text form ("\0" + scan code for extended keys).  Like the PC's buffer it
// has a limit; keys beyond it are dropped (the PC beeped), so a runaway key
// repeat cannot grow it without bound.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace quorix {

// Keystrokes in the classic form: empty for none; one character for an
// ordinary key ("\r" Enter, "\b" Backspace, "\x1b" Escape); a NUL followed
// by the scan code for an extended key (F1..F10 are 59..68).
std::string functionKeyText(int n);           // n = 1..10
int functionKeyNumber(std::string_view key);  // 1..10, or 0 when not an F-key
// An extended key by its code: F11 is 133 and F12 134 (they trap no event).
std::string extendedKeyText(int code);

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 256;

  bool push(std::string key);  // false when full (the key is dropped)
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  std::string pop();  // empty text when nothing is waiting
  void clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace quorix
