/*
 * Turns the script text into a flat list of items in one pass from left to right. Plain characters
 * become keys at once, while a marker is cut out up to its closing brace, split into name and
 * argument, and matched against the key names first and the other markers after. A flag follows
 * whether an ahead group is open, so groups cannot nest and must be closed before the text ends.
 * The first bad marker throws, and no partial list is returned.
 */
#include "platform/headless/key_script.hpp"

#include <cctype>
#include <cstdlib>

#include "platform/platform.hpp"

namespace quorix {
namespace {

std::string upper(std::string_view s) {
  std::string u(s);
  // toupper is undefined for negative values, which a plain char may hold for bytes from 0x80 up,
  // hence the cast to unsigned char.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string extended(int scanCode) {
  std::string k(1, '\0');
  k += static_cast<char>(scanCode);
  return k;
}

// Sets key and returns true for a known name, which must already be in upper case; on false, key
// is left as it was.
bool namedKey(const std::string& name, std::string& key) {
  static const struct {
    const char* name;
    int code;  // negative: an ordinary character
  } kKeys[] = {
      {"ENTER", -'\r'}, {"ESC", -0x1b}, {"BKSP", -'\b'}, {"TAB", -'\t'}, {"UP", 72},   {"DOWN", 80},
      {"LEFT", 75},     {"RIGHT", 77},  {"HOME", 71},    {"END", 79},    {"PGUP", 73}, {"PGDN", 81},
      {"INS", 82},      {"DEL", 83},
  };
  for (const auto& k : kKeys) {
    if (name != k.name) continue;
    // ENTER is stored as -13 and becomes the single byte 13; UP is stored as 72 and becomes a zero
    // byte followed by 72.
    key = k.code < 0 ? std::string(1, static_cast<char>(-k.code)) : extended(k.code);
    return true;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    const std::string digits = name.substr(1);
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      const int n = std::atoi(digits.c_str());
      if (n >= 1 && n <= 10) {
        key = functionKeyText(n);
        return true;
      }
      // F11 and F12 do not follow on from F10 in scan codes: they give 133 and 134.
      if (n == 11 || n == 12) {
        key = extendedKeyText(133 + n - 11);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<ScriptItem> parseKeyScript(std::string_view script) {
  std::vector<ScriptItem> items;
  bool inAhead = false;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '{') {
      items.push_back({ScriptItem::Kind::Key, std::string(1, c), 0.0});
      ++i;
      continue;
    }
    // This test must come before the search for a closing brace, or the doubled brace would be
    // read as the start of a marker.
    if (i + 1 < script.size() && script[i + 1] == '{') {
      items.push_back({ScriptItem::Kind::Key, "{", 0.0});
      i += 2;
      continue;
    }
    const std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) throw KeyScriptError("key script: unclosed marker at offset " + std::to_string(i));
    const std::string body(script.substr(i + 1, close - i - 1));
    const std::string marker = "{" + body + "}";
    i = close + 1;
    // Only the first blank splits, so {SHOT main menu} has the argument "main menu". The name is
    // put in upper case, but the argument keeps its case.
    const std::size_t blank = body.find(' ');
    const std::string name = upper(body.substr(0, blank));
    const std::string arg = blank == std::string::npos ? std::string() : body.substr(blank + 1);
    std::string key;
    if (arg.empty() && namedKey(name, key)) {
      items.push_back({ScriptItem::Kind::Key, key, 0.0});
    } else if (name == "WAIT" && !arg.empty()) {
      char* end = nullptr;
      const double seconds = std::strtod(arg.c_str(), &end);
      // The whole argument must be a number, so "5s" is refused. The negated comparison also
      // refuses NaN, which a plain test for below zero would let through.
      if (end == arg.c_str() || *end != '\0' || !(seconds >= 0.0) || seconds > 1e9)
        throw KeyScriptError("key script: bad wait " + marker);
      if (inAhead) throw KeyScriptError("key script: " + marker + " inside {AHEAD}");
      items.push_back({ScriptItem::Kind::Wait, {}, seconds});
    } else if (name == "SHOT" && !arg.empty()) {
      if (arg.find('/') != std::string::npos || arg == "." || arg == "..")
        throw KeyScriptError("key script: shot name must be a bare name in " + marker);
      if (inAhead) throw KeyScriptError("key script: " + marker + " inside {AHEAD}");
      items.push_back({ScriptItem::Kind::Shot, arg, 0.0});
    } else if (name == "AHEAD" && arg.empty() && !inAhead) {
      inAhead = true;
      items.push_back({ScriptItem::Kind::AheadBegin, {}, 0.0});
    } else if (name == "/AHEAD" && arg.empty() && inAhead) {
      inAhead = false;
      items.push_back({ScriptItem::Kind::AheadEnd, {}, 0.0});
    } else {
      throw KeyScriptError("key script: unknown marker " + marker);
    }
  }
  if (inAhead) throw KeyScriptError("key script: {AHEAD} without {/AHEAD}");
  return items;
}

}  // namespace quorix
