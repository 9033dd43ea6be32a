#include "platform/terminal/terminal_keys.hpp"

#include "platform/terminal/cp437.hpp"

namespace quorix {

namespace {

std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Extended codes of F1..F10 plain, with Shift, Ctrl and Alt.
constexpr int kFunctionBase = 59, kShiftBase = 84, kCtrlBase = 94, kAltBase = 104;

}  // namespace

std::vector<KeySequence> commonKeySequences() {
  std::vector<KeySequence> t;
  const char* ss3Letters = "PQRS";
  // xterm and most emulators: F1..F4 as SS3 P..S, F5..F12 as CSI n ~.
  const int tildeCodes[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int n = 0; n < 4; ++n) {
    t.push_back({std::string("\x1bO") + ss3Letters[n], ext(kFunctionBase + n)});
    t.push_back({std::string("\x1b[") + ss3Letters[n], ext(kFunctionBase + n)});  // some VT100 setups
    t.push_back({"\x1b[[" + std::string(1, static_cast<char>('A' + n)), ext(kFunctionBase + n)});  // Linux console
  }
  t.push_back({"\x1b[[E", ext(kFunctionBase + 4)});
  for (int n = 0; n < 10; ++n) {
    t.push_back({"\x1b[" + std::to_string(tildeCodes[n]) + "~", ext(kFunctionBase + n)});
  }
  t.push_back({"\x1b[23~", ext(133)});
  t.push_back({"\x1b[24~", ext(134)});
  // xterm modifiers: 2 Shift, 3 Alt, 5 Ctrl.
  const struct { int modifier, base; } mods[] = {{2, kShiftBase}, {3, kAltBase}, {5, kCtrlBase}};
  for (const auto& m : mods) {
    const std::string mod = ";" + std::to_string(m.modifier);
    for (int n = 0; n < 4; ++n) t.push_back({"\x1b[1" + mod + ss3Letters[n], ext(m.base + n)});
    for (int n = 4; n < 10; ++n) t.push_back({"\x1b[" + std::to_string(tildeCodes[n]) + mod + "~", ext(m.base + n)});
  }
  // rxvt: Shift+F1..F10 are F11..F20.
  const int rxvtShift[10] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int n = 2; n < 10; ++n) t.push_back({"\x1b[" + std::to_string(rxvtShift[n]) + "~", ext(kShiftBase + n)});

  const struct { const char* bytes; int code; } cursor[] = {
      {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75}, {"\x1bOA", 72}, {"\x1bOB", 80},
      {"\x1bOC", 77}, {"\x1bOD", 75}, {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
      {"\x1b[1~", 71}, {"\x1b[4~", 79}, {"\x1b[7~", 71}, {"\x1b[8~", 79}, {"\x1b[2~", 82}, {"\x1b[3~", 83},
      {"\x1b[5~", 73}, {"\x1b[6~", 81}, {"\x1b[Z", 15}};
  for (const auto& c : cursor) t.push_back({c.bytes, ext(c.code)});
  t.push_back({"\x1bOM", "\r"});  // keypad Enter in application mode
  return t;
}

std::vector<KeySequence> keySequencesFor(const std::function<std::string(const char*)>& terminfoString) {
  std::vector<KeySequence> t;
  const struct { const char* name; std::string key; } caps[] = {
      {"kf1", ext(59)},   {"kf2", ext(60)},   {"kf3", ext(61)},   {"kf4", ext(62)},   {"kf5", ext(63)},
      {"kf6", ext(64)},   {"kf7", ext(65)},   {"kf8", ext(66)},   {"kf9", ext(67)},   {"kf10", ext(68)},
      {"kf11", ext(133)}, {"kf12", ext(134)}, {"kcuu1", ext(72)}, {"kcud1", ext(80)}, {"kcub1", ext(75)},
      {"kcuf1", ext(77)}, {"khome", ext(71)}, {"kend", ext(79)},  {"kpp", ext(73)},   {"knp", ext(81)},
      {"kich1", ext(82)}, {"kdch1", ext(83)}, {"kcbt", ext(15)},  {"kent", "\r"},     {"kbs", "\b"},
  };
  for (const auto& c : caps) {
    std::string bytes = terminfoString(c.name);
    // Single bytes (Backspace as DEL or ^H) are handled by the decoder itself.
    if (bytes.size() >= 2 && bytes[0] == '\x1b') t.push_back({std::move(bytes), c.key});
  }
  for (KeySequence& s : commonKeySequences()) t.push_back(std::move(s));
  return t;
}

namespace {

// Length of a complete CSI (ESC [ ... final) or SS3 (ESC O x) sequence at
// the start of `s`, 0 when it is unfinished, -1 when `s` is no such sequence.
int controlSequenceLength(std::string_view s) {
  if (s.size() < 2) return 0;
  if (s[1] == 'O') return s.size() >= 3 ? 3 : 0;
  if (s[1] != '[') return -1;
  for (std::size_t i = 2; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7E && !(i == 2 && c == '[')) return static_cast<int>(i + 1);
    if (c < 0x20 || c > 0x7E) return static_cast<int>(i);  // broken off: drop what came before
  }
  return 0;
}

// Length of the UTF-8 character at the start of s (0: unfinished, -1: invalid).
int utf8Length(std::string_view s, char32_t& code) {
  const auto b = static_cast<unsigned char>(s[0]);
  std::size_t length;
  if (b >= 0xF0 && b < 0xF8) length = 4, code = b & 0x07;
  else if (b >= 0xE0) length = 3, code = b & 0x0F;
  else if (b >= 0xC0) length = 2, code = b & 0x1F;
  else return -1;
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return -1;
    code = (code << 6) | (c & 0x3F);
  }
  return static_cast<int>(length);
}

}  // namespace

DecodedInput decodeKeys(std::string_view bytes, const std::vector<KeySequence>& table, bool final) {
  DecodedInput out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    const auto b = static_cast<unsigned char>(rest[0]);
    if (b == 0x1B) {
      std::size_t best = 0;
      const std::string* bestKey = nullptr;
      bool longerPossible = false;
      for (const KeySequence& s : table) {
        if (s.bytes.size() <= rest.size()) {
          if (s.bytes.size() > best && rest.compare(0, s.bytes.size(), s.bytes) == 0) {
            best = s.bytes.size();
            bestKey = &s.key;
          }
        } else if (s.bytes.compare(0, rest.size(), rest) == 0) {
          longerPossible = true;
        }
      }
      const int control = controlSequenceLength(rest);
      if (longerPossible && !final) break;        // wait for the rest
      if (bestKey == nullptr && control == 0 && !final) break;
      if (bestKey != nullptr) {
        out.keys.push_back(*bestKey);
        i += best;
      } else if (control > 0) {
        i += static_cast<std::size_t>(control);  // a sequence we do not know: ignore it
      } else {
        out.keys.push_back("\x1b");  // Escape on its own (or before a byte no sequence begins with)
        i += 1;
      }
      continue;
    }
    if (b >= 0x80) {
      char32_t code = 0;
      const int length = utf8Length(rest, code);
      if (length == 0 && !final) break;
      if (length <= 0) {
        i += 1;  // not UTF-8: drop the byte
        continue;
      }
      const int pc = unicodeToCp437(code);
      if (pc >= 0) out.keys.push_back(std::string(1, static_cast<char>(pc)));
      i += static_cast<std::size_t>(length);
      continue;
    }
    switch (b) {
      case 0x7F:
      case 0x08: out.keys.push_back("\b"); break;
      case '\r':
        out.keys.push_back("\r");
        if (rest.size() > 1 && rest[1] == '\n') ++i;  // a pasted CR LF is one line end
        break;
      case '\n': out.keys.push_back("\r"); break;
      case 0x00: break;  // Ctrl+Space, or padding
      default: out.keys.push_back(std::string(1, static_cast<char>(b))); break;
    }
    i += 1;
  }
  out.consumed = i;
  return out;
}

}  // namespace quorix
