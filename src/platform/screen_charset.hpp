#pragma once
// Code page 437, the character set of the emulated screen and its fonts.
#include <cstdint>
#include <string>

namespace quorix {

// Unicode code point of a screen byte (0 reads as a blank).
char32_t screenCodePoint(std::uint8_t byte);

// UTF-8 text of a run of screen bytes.
std::string screenBytesToUtf8(const std::string& bytes);

}  // namespace quorix
