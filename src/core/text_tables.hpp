#pragma once
// Fixed text tables read once at start-up.
#include <array>
#include <string>

namespace quorix {

// Slots 0..11 hold "Jan".."Dec"; slot 12 stays empty.  Out-of-range months
// give an empty name rather than undefined access.
const std::string& monthName(int monthIndex);

// Labels of F1..F9 ("Pfx" .. "Quit"); F10 has none (empty).
const std::string& functionKeyLabel(int key);

// Graphics type names 1..6 as the options menu lists them.
const std::array<std::string, 6>& graphicsTypeNames();

}  // namespace quorix
