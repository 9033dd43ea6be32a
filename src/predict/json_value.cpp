/*
 * Parses one JSON text by recursive descent, with a single cursor moving forward over the caller's
 * bytes. The first character of a value picks the routine that reads it, and objects and arrays
 * call back into the same dispatch for their contents. Each routine fills the node it is handed
 * and returns false at the first thing it does not take. That false passes straight up, and the
 * half-built tree is dropped, so a caller gets a whole value or nothing.
 */
#include "predict/json_value.hpp"

#include <charconv>
#include <cmath>

namespace quorix {

// Searches from the back so that a later duplicate wins. The pointer leads into members and is
// good only while that vector is unchanged. A value that is not an object has no members and gives
// nullptr.
const JsonValue* JsonValue::find(std::string_view key) const {
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->first == key) return &it->second;
  }
  return nullptr;
}

namespace {

// Bounds the recursion, and so the stack, on input such as a long run of "[". The outermost value
// has depth 0, so depth 32 is still read and 33 is refused.
constexpr int kMaxDepth = 32;

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool document(JsonValue& v) {
    skipBlanks();
    if (!value(v, 0)) return false;
    skipBlanks();
    // Anything but blanks after the value refuses the line, as in "{} x".
    return pos_ == s_.size();
  }

 private:
  void skipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool literal(std::string_view word) {
    // A tail shorter than the word compares unequal. Letters after the word, as in "truex", are
    // caught by the caller, which expects a comma, a closing bracket or the end.
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  bool value(JsonValue& v, int depth) {
    if (pos_ >= s_.size() || depth > kMaxDepth) return false;
    switch (s_[pos_]) {
      case '{': return object(v, depth);
      case '[': return array(v, depth);
      case '"': v.type = JsonValue::Type::text; return text(v.text);
      case 't': v.type = JsonValue::Type::boolean; v.boolean = true; return literal("true");
      case 'f': v.type = JsonValue::Type::boolean; v.boolean = false; return literal("false");
      case 'n': v.type = JsonValue::Type::null; return literal("null");
      // Any other first character lands here; number() refuses it unless it is a minus or a digit.
      default: v.type = JsonValue::Type::number; return number(v.number);
    }
  }
  bool object(JsonValue& v, int depth) {
    v.type = JsonValue::Type::object;
    v.members.reserve(depth == 0 ? 16 : 8);
    ++pos_;  // {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      skipBlanks();
      if (pos_ >= s_.size() || s_[pos_] != '"') return false;
      // The pair is added first and filled in place, which saves a move. The references stay good
      // because this vector does not grow until the nested read has returned.
      v.members.emplace_back();
      if (!text(v.members.back().first)) return false;
      skipBlanks();
      if (pos_ >= s_.size() || s_[pos_] != ':') return false;
      ++pos_;
      skipBlanks();
      if (!value(v.members.back().second, depth + 1)) return false;
      skipBlanks();
      if (pos_ >= s_.size()) return false;
      if (s_[pos_] == ',') {
        // The loop then demands a quote again, so a trailing comma as in {"a":1,} is refused.
        ++pos_;
        continue;
      }
      if (s_[pos_] != '}') return false;
      ++pos_;
      return true;
    }
  }
  bool array(JsonValue& v, int depth) {
    v.type = JsonValue::Type::array;
    v.items.reserve(10);
    ++pos_;  // [
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      skipBlanks();
      v.items.emplace_back();
      // After a comma a "]" reaches number() and fails, so "[1,]" is refused too.
      if (!value(v.items.back(), depth + 1)) return false;
      skipBlanks();
      if (pos_ >= s_.size()) return false;
      if (s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (s_[pos_] != ']') return false;
      ++pos_;
      return true;
    }
  }
  // ASCII text with the simple escapes; \u and bytes above 127 are left to
  // the general parser.
  bool text(std::string& out) {
    ++pos_;  // "
    while (pos_ < s_.size()) {
      // A run of plain characters at once.
      std::size_t end = pos_;
      while (end < s_.size()) {
        const unsigned char p = static_cast<unsigned char>(s_[end]);
        if (p == '"' || p == '\\' || p < 0x20 || p >= 0x80) break;
        ++end;
      }
      out.append(s_.data() + pos_, end - pos_);
      pos_ = end;
      if (pos_ >= s_.size()) return false;
      // The run stopped at a quote, a backslash, a control byte or a byte above 127; the last two
      // are refused below.
      const unsigned char c = static_cast<unsigned char>(s_[pos_++]);
      if (c == '"') return true;
      if (c != '\\') return false;
      if (pos_ >= s_.size()) return false;
      switch (s_[pos_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;
      }
    }
    return false;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool number(double& out) {
    const std::size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    if (pos_ >= s_.size() || !digit(s_[pos_])) return false;
    // A leading zero ends the integer part: "012" reads as 0 and the caller then stops at the "1".
    if (s_[pos_] == '0') {
      ++pos_;
    } else {
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (pos_ >= s_.size() || !digit(s_[pos_])) return false;
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (pos_ >= s_.size() || !digit(s_[pos_])) return false;
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    // The scan above has already fixed the JSON form, because from_chars alone would also take
    // words such as "inf". A number out of a double's range, such as 1e999, comes back as an error
    // and is refused.
    const auto res = std::from_chars(first, last, out);
    return res.ec == std::errc{} && res.ptr == last && std::isfinite(out);
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<JsonValue> readJsonFast(std::string_view line) {
  JsonValue v;
  Reader r(line);
  if (!r.document(v)) return std::nullopt;
  return v;
}

}  // namespace quorix
