#include "platform/terminal/terminal_answers.hpp"

#include <cstdlib>
#include <vector>

namespace quorix {

namespace {

// The kitty query: a one-pixel image that is only checked, never stored or
// shown (a=q), under an id of our own.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kSixelSizeQuery = "\x1b[?2;1;0S";
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";

std::vector<int> numbers(std::string_view text) {
  std::vector<int> out;
  int value = -1;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 100000) value = 100000;
    } else {
      out.push_back(value);
      value = -1;
    }
  }
  out.push_back(value);
  return out;
}

enum class Found { None, Partial, Whole };

// At `at` (an ESC): the length of a CSI answer ending in `final` whose
// parameters start with `lead` ("?" for the attributes, "" for the size).
Found csiAnswer(std::string_view s, std::size_t at, std::string_view lead, char final, std::size_t& length) {
  const std::string prefix = std::string("\x1b[") + std::string(lead);
  if (s.substr(at, prefix.size()) != prefix.substr(0, std::min(prefix.size(), s.size() - at))) return Found::None;
  if (s.size() - at < prefix.size()) return Found::Partial;
  for (std::size_t i = at + prefix.size(); i < s.size(); ++i) {
    const char c = s[i];
    if (c == final) {
      length = i + 1 - at;
      return Found::Whole;
    }
    if (!(c == ';' || (c >= '0' && c <= '9'))) return Found::None;
  }
  return Found::Partial;
}

// At `at`: a kitty graphics answer, ESC _ G ... ESC backslash.
Found kittyAnswer(std::string_view s, std::size_t at, std::size_t& length) {
  const std::string_view prefix = "\x1b_G";
  if (s.substr(at, prefix.size()) != prefix.substr(0, std::min(prefix.size(), s.size() - at))) return Found::None;
  if (s.size() - at < prefix.size()) return Found::Partial;
  const std::size_t end = s.find("\x1b\\", at + prefix.size());
  if (end == std::string_view::npos) return s.size() - at > 512 ? Found::None : Found::Partial;
  length = end + 2 - at;
  return Found::Whole;
}

}  // namespace

std::string terminalQuestions(bool askGraphics) {
  std::string out;
  if (askGraphics) out += kKittyQuery;
  out += kCellSizeQuery;
  if (askGraphics) out += kSixelSizeQuery;
  out += kDeviceAttributesQuery;
  return out;
}

void takeTerminalAnswers(std::string& input, TerminalAnswers& answers) {
  std::size_t at = 0;
  while ((at = input.find('\x1b', at)) != std::string::npos) {
    std::size_t length = 0;
    const std::string_view s = input;
    if (const Found f = csiAnswer(s, at, "?", 'c', length); f == Found::Whole) {
      for (const int n : numbers(s.substr(at + 3, length - 4))) answers.sixel = answers.sixel || n == 4;
      answers.complete = true;
    } else if (const Found g = csiAnswer(s, at, "6;", 't', length); g == Found::Whole) {
      const std::vector<int> n = numbers(s.substr(at + 4, length - 5));
      if (n.size() == 2 && n[0] > 0 && n[1] > 0) {
        answers.cellHeight = n[0];
        answers.cellWidth = n[1];
      }
    } else if (const Found z = csiAnswer(s, at, "?2;", 'S', length); z == Found::Whole) {
      // ? 2 ; status ; width ; height S, status 0 when the size is known.
      const std::vector<int> n = numbers(s.substr(at + 5, length - 6));
      if (n.size() == 3 && n[0] == 0 && n[1] > 0 && n[2] > 0) {
        answers.sixelWidth = n[1];
        answers.sixelHeight = n[2];
      }
    } else if (const Found k = kittyAnswer(s, at, length); k == Found::Whole) {
      const std::string_view body = s.substr(at + 3, length - 5);
      answers.kitty = answers.kitty || (body.find("i=31") != std::string_view::npos &&
                                        body.find(";OK") != std::string_view::npos);
    } else if (f == Found::Partial || g == Found::Partial || z == Found::Partial || k == Found::Partial) {
      return;  // the rest is still on its way
    } else {
      ++at;  // a key sequence: it stays
      continue;
    }
    input.erase(at, length);
  }
}

}  // namespace quorix
