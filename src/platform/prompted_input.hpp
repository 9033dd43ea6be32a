#pragma once
// Prompted input: the typed line and how an answer is read from it.
//
// The answer is split at commas (a comma inside double quotes belongs to
// the text); each item loses its unquoted leading and trailing blanks.  One
// item is wanted: a second item, a number item that is not a number, or
// text after a closing quote, is a "Redo from start".  An empty answer reads
// as 0 or as empty text.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_screen.hpp"

namespace quorix {

inline constexpr std::string_view kRedoFromStart = "Redo from start";

std::optional<float> readNumberAnswer(std::string_view line);
std::optional<std::string> readTextAnswer(std::string_view line);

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
