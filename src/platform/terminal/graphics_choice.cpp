#include "platform/terminal/graphics_choice.hpp"

#include <chafa.h>

#include <string_view>

namespace quorix {

namespace {

std::string valueOf(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment) {
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=') {
      return entry.substr(name.size() + 1);
    }
  }
  return {};
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

struct Protocols {
  bool kitty = false, iterm = false, sixel = false;
};

// What chafa's terminal database knows of the terminal this environment
// describes.
Protocols fromDatabase(const std::vector<std::string>& environment) {
  std::vector<gchar*> envp;
  envp.reserve(environment.size() + 1);
  for (const std::string& entry : environment) envp.push_back(const_cast<gchar*>(entry.c_str()));
  envp.push_back(nullptr);
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp.data());
  Protocols p;
  if (info != nullptr) {
    p.kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1) != 0;
    p.iterm = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE) != 0;
    p.sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS) != 0;
    chafa_term_info_unref(info);
  }
  return p;
}

// Terminals that draw the block, sextant and wedge symbols themselves.
bool drawsSextants(const std::vector<std::string>& environment, const std::string& term) {
  const std::string program = valueOf(environment, "TERM_PROGRAM");
  return term == "xterm-kitty" || term == "foot" || startsWith(term, "foot-") || term == "xterm-ghostty" ||
         term == "wezterm" || program == "WezTerm" || program == "ghostty" ||
         !valueOf(environment, "KITTY_WINDOW_ID").empty() || !valueOf(environment, "WEZTERM_EXECUTABLE").empty();
}

// The environment of the terminal tmux runs in, as far as it shows: TERM
// from tmux, TERM_PROGRAM dropped when it only names tmux, the rest (set by
// that terminal when the tmux server started) kept.
std::vector<std::string> outerEnvironment(const std::vector<std::string>& environment, const TmuxFacts& tmux) {
  std::vector<std::string> out;
  for (const std::string& entry : environment) {
    if (startsWith(entry, "TERM=") || startsWith(entry, "TMUX=") || startsWith(entry, "TMUX_PANE=")) continue;
    if (entry == "TERM_PROGRAM=tmux" || startsWith(entry, "TERM_PROGRAM_VERSION=")) continue;
    out.push_back(entry);
  }
  if (!tmux.clientTerm.empty()) out.push_back("TERM=" + tmux.clientTerm);
  return out;
}

}  // namespace

bool parseTerminalGraphics(const std::string& text, TerminalGraphics& out) {
  if (text == "auto") out = TerminalGraphics::Auto;
  else if (text == "kitty") out = TerminalGraphics::Kitty;
  else if (text == "iterm") out = TerminalGraphics::Iterm;
  else if (text == "sixel") out = TerminalGraphics::Sixel;
  else if (text == "symbols") out = TerminalGraphics::Symbols;
  else return false;
  return true;
}

bool insideTmux(const std::vector<std::string>& environment) {
  return !valueOf(environment, "TMUX").empty() || valueOf(environment, "TERM_PROGRAM") == "tmux";
}

bool mayAskForKitty(const std::vector<std::string>& environment) {
  return valueOf(environment, "TERM") != "linux" && !insideTmux(environment);
}

GraphicsChoice chooseTerminalGraphics(TerminalGraphics requested, const GraphicsFacts& facts) {
  GraphicsChoice choice;
  const bool tmux = insideTmux(facts.environment);
  const std::vector<std::string> environment = tmux ? outerEnvironment(facts.environment, facts.tmux)
                                                    : facts.environment;
  const std::string term = valueOf(environment, "TERM");
  choice.sextants = drawsSextants(environment, term);

  if (requested != TerminalGraphics::Auto) {
    choice.picture = requested;
    // tmux draws sixel itself when it says so (built with sixel support);
    // every other image has to be passed through to the terminal outside.
    choice.throughTmux = tmux && requested != TerminalGraphics::Symbols &&
                         !(requested == TerminalGraphics::Sixel && facts.answers.sixel);
    return choice;
  }

  if (tmux) {
    if (facts.answers.sixel) {
      choice.picture = TerminalGraphics::Sixel;  // tmux's own sixel
      return choice;
    }
    if (!facts.tmux.passthrough) return choice;  // symbols
    const Protocols outer = fromDatabase(environment);
    const bool outerSixel = facts.tmux.clientFeatures.find("sixel") != std::string::npos;
    if (outer.kitty) choice.picture = TerminalGraphics::Kitty;
    else if (outer.iterm) choice.picture = TerminalGraphics::Iterm;
    else if (outerSixel) choice.picture = TerminalGraphics::Sixel;
    choice.throughTmux = choice.picture != TerminalGraphics::Symbols;
    return choice;
  }

  // Outside tmux the terminal's answers decide where they were given:
  // kitty when it answered the kitty query, sixel when its attributes say
  // so.  The database adds what terminals show only by their name (iTerm2
  // images, kitty by its TERM), and covers a terminal that did not answer.
  const Protocols known = fromDatabase(environment);
  const bool answered = facts.answers.complete;
  if (facts.answers.kitty || (known.kitty && !answered)) choice.picture = TerminalGraphics::Kitty;
  else if (known.iterm) choice.picture = TerminalGraphics::Iterm;
  else if (facts.answers.sixel || (known.sixel && !answered)) choice.picture = TerminalGraphics::Sixel;
  return choice;
}

}  // namespace quorix
