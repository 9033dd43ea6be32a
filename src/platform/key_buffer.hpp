#pragma once
// The keyboard buffer: keystrokes in the order they arrived, in the classic
// text form ("\0" + scan code for extended keys).  Like the PC's buffer it
// has a limit; keys beyond it are dropped (the PC beeped), so a runaway key
// repeat cannot grow it without bound.
#include <cstddef>
#include <deque>
#include <string>

namespace quorix {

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
