#pragma once
// Singles written as the shortest decimal that reads back as the same
// single, byte for byte as std::to_chars writes them (plain or with an
// exponent, whichever is shorter, plain on a tie), but quicker for the
// values results mostly have (from 1e-3 to 1e4, laid out here).
#include <cstddef>
#include <string>

namespace quorix {

// The longest text a finite single gives ("-1.17549435e-38").
inline constexpr std::size_t kMaxShortestFloat = 16;

// Room enough for any text and what the writer may write beyond it.
inline constexpr std::size_t kShortestFloatSpace = 48;

// Writes v (finite) at p, returns the end.  Up to kMaxShortestFloat bytes
// at p may be written whatever the text's length.
char* writeShortestFloat(char* p, float v);

// Appends v; v must be finite.
void appendShortestFloat(std::string& out, float v);

}  // namespace quorix
