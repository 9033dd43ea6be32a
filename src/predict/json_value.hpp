#pragma once
// A small strict JSON reader for the batch tool's request lines: the common
// case (ASCII text without \u escapes, ordinary nesting) is read here
// without the general library's cost; anything else is left to the caller's
// general parser, which also words the error messages.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorix {

struct JsonValue {
  enum class Type { null, boolean, number, text, array, object };
  Type type = Type::null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;                            // array
  std::vector<std::pair<std::string, JsonValue>> members;  // object, in order

  // The member named key (the last one when a key repeats), or nullptr.
  const JsonValue* find(std::string_view key) const;
};

// The value of a whole line, or nothing when the line is not one JSON value
// this reader takes (malformed, or outside the common case above).
std::optional<JsonValue> readJsonFast(std::string_view line);

}  // namespace quorix
