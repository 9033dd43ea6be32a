#pragma once
// The text terminal: text cells as terminal text in the 16 colours, the
// graphics between them as half-block cells (or sixel images where the
// terminal offers them), keys decoded from the terminal's sequences.
#include <memory>
#include <string>

#include "platform/platform.hpp"

namespace quorix {

struct TerminalBackendOptions {
  enum class Graphics { Auto, HalfBlocks, Sixel };
  Graphics graphics = Graphics::Auto;  // Auto: sixel only when the terminal reports it
};

// True when standard input and output are both a terminal.
bool terminalAvailable();

// Takes over the terminal (restored by the destructor, at exit and on fatal
// signals).  Throws ProgramExit(1, message) when there is no terminal or it
// is smaller than 80 x 25.
std::unique_ptr<Backend> makeTerminalBackend(const TerminalBackendOptions& options = {});

}  // namespace quorix
