#pragma once
// The screen summary of a prediction as text, as the batch tool writes it.
#include <string>

#include "reports/summary.hpp"

namespace quorix {

// The screen summary as text: rows 1 to 3 as the screen shows them (header
// left, title, MUF line and status line from column 26), an empty row, and
// the signal table from row 5.  Trailing blanks are left out.
std::string summaryText(const PathSummary& summary);

}  // namespace quorix
