#pragma once
// What tmux says of the pane a program runs in: whether it passes escape
// sequences through to the terminal outside (allow-passthrough), that
// terminal's name and features, and where the pane sits in it.
#include <string>

#include "platform/terminal/graphics_choice.hpp"

namespace quorix {

// The format asked of `tmux display-message -p`.
extern const char* const kTmuxFactsFormat;

// The answer to that format, one line of tab-separated fields.
TmuxFacts parseTmuxFacts(const std::string& answer);

// Runs tmux (found on the PATH, no shell) for the pane named by
// TMUX_PANE; waits up to `waitMs`.  `asked` is false when tmux could not be
// run or did not answer.
TmuxFacts askTmux(int waitMs);

}  // namespace quorix
