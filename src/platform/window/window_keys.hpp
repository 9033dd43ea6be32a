#pragma once
// SDL key presses as the classic keystroke texts.  Printable characters come
// from SDL's text input instead (they follow the keyboard layout).
#include <SDL_keycode.h>

#include <string>

namespace quorix {

// The keystroke for a key press, or empty when the key has none or is typed
// as text.  `modifiers` is SDL's KMOD_ mask.
std::string classicKeyText(SDL_Keycode key, unsigned modifiers);

// Typed text (UTF-8) as keystrokes: the printable ASCII characters, one
// keystroke each; anything else is dropped.
std::string classicTypedText(const char* utf8);

}  // namespace quorix
