#pragma once
// The side text panel left of the map (columns 1-24, rows 5 to the row above
// the function-key bar), where every dialogue of the main loop asks and
// lists, and the short pause after a failed lookup.
namespace quorix {

class Platform;

// Blanks the panel of a screen of textRows rows and leaves the cursor at
// row 5, column 1.
void clearInputPanel(Platform& platform, int textRows);

// A busy count from 1 to 10,000.
void shortDelay();

}  // namespace quorix
