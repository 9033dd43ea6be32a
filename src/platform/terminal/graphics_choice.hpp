#pragma once
// Which picture the terminal gets for the graphics: an image in one of the
// pixel protocols (kitty, iTerm2, sixel) or symbols (character cells whose
// shapes and two colours draw the pixels).  Decided from the option, the
// environment (TERM, TERM_PROGRAM, TMUX, ...) as chafa's terminal database
// reads it, the terminal's own answers and, inside tmux, what tmux says of
// itself and of the terminal it runs in.
#include <string>
#include <vector>

#include "platform/terminal/terminal_answers.hpp"

namespace quorix {

enum class TerminalGraphics { Auto, Kitty, Iterm, Sixel, Symbols };

// "auto", "kitty", "iterm", "sixel", "symbols"; false for anything else.
bool parseTerminalGraphics(const std::string& text, TerminalGraphics& out);

// What tmux told (empty when not asked or not inside tmux).
struct TmuxFacts {
  bool asked = false;
  bool passthrough = false;    // allow-passthrough is on for the pane
  std::string clientTerm;      // TERM of the terminal tmux runs in
  std::string clientFeatures;  // the features tmux found in it ("sixel", ...)
  int paneTop = 0, paneLeft = 0;
};

struct GraphicsFacts {
  std::vector<std::string> environment;  // NAME=value
  TerminalAnswers answers;
  TmuxFacts tmux;
};

struct GraphicsChoice {
  TerminalGraphics picture = TerminalGraphics::Symbols;  // never Auto
  bool throughTmux = false;  // the image must be wrapped for tmux to pass it on
  // The terminal draws the newer block symbols (sextants, wedges) itself,
  // rather than relying on a font that may lack them.
  bool sextants = false;
};

// True when the environment says this runs inside tmux.
bool insideTmux(const std::vector<std::string>& environment);

// Whether the kitty graphics query may be sent: not to the Linux console,
// which prints it, nor inside tmux, which takes it for a pane title (kitty
// outside tmux is known from its TERM there).
bool mayAskForKitty(const std::vector<std::string>& environment);

GraphicsChoice chooseTerminalGraphics(TerminalGraphics requested, const GraphicsFacts& facts);

}  // namespace quorix
