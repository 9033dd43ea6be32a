#pragma once
// Code page 437, the PC's character set, against Unicode: the screen holds
// code page 437 bytes, a terminal shows and sends Unicode (UTF-8).
#include <cstdint>
#include <string>

namespace quorix {

char32_t cp437ToUnicode(std::uint8_t ch);  // 0 and 255 give a blank
int unicodeToCp437(char32_t code);         // -1 when the character is not in the set
void appendUtf8(std::string& out, char32_t code);
// A stand-in from printable ASCII, for terminals without UTF-8.
char cp437ToAscii(std::uint8_t ch);

}  // namespace quorix
