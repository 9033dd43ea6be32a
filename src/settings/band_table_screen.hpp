#pragma once
// The band and antenna table on the text screen: all ten rows, then a page
// of seven change items for a chosen row.
namespace quorix {

struct ProgramContext;

// Runs the table until the operator returns to the options menu; re-sorts
// the rows when a frequency was changed.
void editBandTable(ProgramContext& ctx);

}  // namespace quorix
