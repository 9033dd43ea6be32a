/*
 * Checks the two ways a key reaches the program as text: classicKeyText() for key presses and
 * classicTypedText() for typed characters. A printable key gives an empty string on the first way,
 * so that one stroke is not delivered by both.
 */
#include "platform/window/window_keys.hpp"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <string>

namespace quorix {
namespace {

// An extended key is two characters, a zero and then its code. The braces matter: built from a C
// string, the text would end at the zero and be empty.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(WindowKeys, KeyPressesGiveTheClassicKeystrokes) {
  struct Case {
    SDL_Keycode key;
    unsigned mod;
    std::string expected;
  };
  // Shift, Ctrl and Alt each move the function keys to another run of codes: F1 is 59 plain and 84
  // with Shift, Ctrl+F10 is 103 and Alt+F5 is 108. Ctrl with a letter gives its place in the
  // alphabet, so z gives 26.
  const Case cases[] = {
      {SDLK_F1, KMOD_NONE, ext(59)},    {SDLK_F3, KMOD_NONE, ext(61)},    {SDLK_F10, KMOD_NONE, ext(68)},
      {SDLK_F1, KMOD_LSHIFT, ext(84)},  {SDLK_F10, KMOD_RCTRL, ext(103)}, {SDLK_F5, KMOD_LALT, ext(108)},
      {SDLK_F11, KMOD_NONE, ext(133)},  {SDLK_F12, KMOD_NONE, ext(134)},
      {SDLK_RETURN, KMOD_NONE, "\r"},   {SDLK_KP_ENTER, KMOD_NUM, "\r"},  {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"}, {SDLK_TAB, KMOD_NONE, "\t"},      {SDLK_TAB, KMOD_LSHIFT, ext(15)},
      {SDLK_UP, KMOD_NONE, ext(72)},    {SDLK_LEFT, KMOD_NONE, ext(75)},  {SDLK_DELETE, KMOD_NONE, ext(83)},
      {SDLK_c, KMOD_LCTRL, "\x03"},     {SDLK_z, KMOD_RCTRL, "\x1a"},
      // Printable keys come as typed text, never twice.
      {SDLK_a, KMOD_NONE, ""},          {SDLK_1, KMOD_LSHIFT, ""},        {SDLK_SPACE, KMOD_NONE, ""},
      {SDLK_LSHIFT, KMOD_LSHIFT, ""},   {SDLK_CAPSLOCK, KMOD_NONE, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classicKeyText(c.key, c.mod), c.expected) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

TEST(WindowKeys, TypedTextKeepsPrintableAsciiOnly) {
  EXPECT_EQ(classicTypedText("W1AW"), "W1AW");
  EXPECT_EQ(classicTypedText("a b"), "a b");
  EXPECT_EQ(classicTypedText("\xC3\xA9x"), "x");  // é has no keystroke of its own here
  EXPECT_EQ(classicTypedText("\x7F"), "");
  EXPECT_EQ(classicTypedText(nullptr), "");
}

}  // namespace
}  // namespace quorix
