#pragma once
// The side text panel left of the map (columns 1-24, rows 5 to the row above
// the function-key bar) and the short pause after a failed lookup.
namespace quorix {

struct ProgramContext;

// Blanks the panel and leaves the cursor at row 5, column 1.
void clearInputPanel(ProgramContext& ctx);

// A busy count from 1 to 10,000.
void shortDelay();

}  // namespace quorix
