#pragma once
// Prompted input: the typed line.  An answer that core/typed_answer.hpp
// reads as nothing is a "Redo from start".
#include <optional>
#include <string>
#include <string_view>

#include "core/typed_answer.hpp"
#include "platform/text_screen.hpp"

namespace quorix {

inline constexpr std::string_view kRedoFromStart = "Redo from start";

// The line being typed: printable characters are echoed at the cursor,
// Backspace removes the last one, Escape the whole line, Enter ends it.
// Other keys (extended keys, control characters) are ignored.  The line
// holds at most 255 characters.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;
  explicit LineEditor(TextScreen& screen) : screen_(screen) {}
  // Returns true when the key was Enter (the cursor has gone to the next line).
  bool take(std::string_view key);
  const std::string& text() const { return text_; }

 private:
  void eraseLast();
  TextScreen& screen_;
  std::string text_;
};

}  // namespace quorix
