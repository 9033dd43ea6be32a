#pragma once
// Running a print command ("|lpr -P office") with a page on its standard
// input: no shell (the words are split at blanks, no quoting), and never
// longer than a time limit.  A command that takes no input for that long,
// or does not end that long after its input is closed, is killed; one that
// ends before it has read all of its input counts as failed too (the page
// did not reach the printer), as does an exit status other than 0.
#include <chrono>
#include <string>
#include <vector>

#include "host/page_file.hpp"

namespace quorix {

inline constexpr std::chrono::milliseconds kDefaultPrintCommandLimit{5000};

// Splits "cmd a  b" into {"cmd", "a", "b"} at blanks (no quoting).
std::vector<std::string> splitCommandWords(const std::string& command);

// Empty text when the command read the whole page and exited with status
// 0, else what went wrong.
std::string runPrintCommand(const std::vector<std::string>& words, const PageSpool& page,
                            std::chrono::milliseconds limit = kDefaultPrintCommandLimit);

}  // namespace quorix
