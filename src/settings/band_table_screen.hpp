#pragma once
// The band and antenna table on the text screen: all ten rows, then a page
// of seven change items for a chosen row.
#include "core/records.hpp"

namespace quorix {

class Platform;

// Runs the table until the operator returns to the options menu; re-sorts
// the rows when a frequency was changed.
void editBandTable(Platform& platform, ProgramSettings& settings);

}  // namespace quorix
