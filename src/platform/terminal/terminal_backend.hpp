#pragma once
// The text terminal: text cells as terminal text in the 16 colours, the
// graphics between them as a picture made by chafa (an image in the kitty,
// iTerm2 or sixel protocol where the terminal has one, else symbols in
// colour), keys decoded from the terminal's sequences.
#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "platform/terminal/graphics_choice.hpp"

namespace quorix {

struct TerminalBackendOptions {
  // Auto: the best the terminal offers, from its answers and environment.
  TerminalGraphics graphics = TerminalGraphics::Auto;
};

// True when standard input and output are both a terminal.
bool terminalAvailable();

// Takes over the terminal (restored by the destructor, at exit and on fatal
// signals).  Throws ProgramExit(1, message) when there is no terminal or it
// is smaller than 80 x 25.
std::unique_ptr<Backend> makeTerminalBackend(const TerminalBackendOptions& options = {});

}  // namespace quorix
