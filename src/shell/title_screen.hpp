#pragma once
// The title screen shown once at start: the program's name and version,
// credits, notes, "Hit any key to proceed", one key, a clear screen.
#include <string>
#include <vector>

namespace quorix {

class Platform;

// The printed lines in order, each ending with a line end, the last one
// ("Hit any key to proceed") printed without.
const std::vector<std::string>& titleScreenLines();

void showTitleScreen(Platform& platform);

}  // namespace quorix
