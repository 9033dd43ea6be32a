#pragma once
// The screen as a person sees it, and its text, from what a backend is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace quorix {

// Palette indices of every pixel (width x height), with the cursor drawn as
// the two lowest lines of its cell in the cell's foreground colour when it
// is visible.  Blinking text is shown in its visible phase.
std::vector<std::uint8_t> screenPicture(const ScreenView& view);

// Every text row's characters (UTF-8 from code page 437), trailing blanks
// dropped, each row ending in "\n".
std::string screenText(const ScreenView& view);

// The characters of one text row (1-based), trailing blanks dropped.
std::string screenRowText(const ScreenView& view, int row);

}  // namespace quorix
