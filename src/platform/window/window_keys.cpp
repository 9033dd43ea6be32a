/*
 * Turns SDL keys and typed text into keystroke strings: one character for keys with an ASCII code,
 * NUL plus a code for the others. A printable key yields nothing from classicKeyText() and arrives
 * through classicTypedText(), so it is not counted twice.
 */
#include "platform/window/window_keys.hpp"

namespace quorix {

namespace {
// Built from a list because a string literal would end at the NUL; the result has length 2.
std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Scan codes of the keys that come back as NUL + code on a PC keyboard.
int navigationScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    // Zero is no key's code here, so the caller can use it as "not a navigation key".
    default: return 0;
  }
}
}  // namespace

std::string classicKeyText(SDL_Keycode key, unsigned modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;

  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // When several modifiers are held, Alt wins over Ctrl and Ctrl over Shift. Ctrl+F3 gives 94 +
    // 2 = 96.
    const int n = static_cast<int>(key - SDLK_F1);  // 0..9
    if (alt) return extended(104 + n);
    if (ctrl) return extended(94 + n);
    if (shift) return extended(84 + n);
    return extended(59 + n);
  }
  // F11 and F12 do not continue the F1 to F10 ranges, so they have bases of their own.
  if (key == SDLK_F11 || key == SDLK_F12) {
    const int n = key == SDLK_F11 ? 0 : 1;
    if (alt) return extended(139 + n);
    if (ctrl) return extended(137 + n);
    if (shift) return extended(135 + n);
    return extended(133 + n);
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_RETURN2: return "\r";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_TAB: return shift ? extended(15) : "\t";
    default: break;
  }
  // Modifiers make no difference to these keys.
  if (const int scan = navigationScanCode(key)) return extended(scan);
  // Control letters have no text event; they are the ASCII control codes.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    // Ctrl+C gives 'c' - 'a' + 1 = 3. With Alt held as well the letter falls through to the empty
    // result.
    return std::string(1, static_cast<char>(key - SDLK_a + 1));
  }
  return {};
}

std::string classicTypedText(const char* utf8) {
  std::string out;
  if (utf8 == nullptr) return out;
  for (const char* p = utf8; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so the test drops such
    // characters whole.
    if (c >= 0x20 && c < 0x7F) out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace quorix
