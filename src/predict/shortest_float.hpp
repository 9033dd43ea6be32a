#pragma once
// Singles written as the shortest decimal that reads back as the same
// single, laid out as std::to_chars lays it out (plain or with an
// exponent, whichever is shorter, plain on a tie), so a result line is
// byte for byte what it always was, only quicker to make.
#include <string>

namespace quorix {

// Appends v; v must be finite.
void appendShortestFloat(std::string& out, float v);

}  // namespace quorix
