#include "platform/terminal/graphics_choice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend_options.hpp"
#include "platform/terminal/tmux_facts.hpp"

namespace quorix {
namespace {

using G = TerminalGraphics;

TEST(GraphicsChoice, FromTheTerminalsAnswersAndEnvironment) {
  // Answers: {complete, sixel, kitty, cell width, cell height}.
  const TerminalAnswers none{}, plain{true, false, false, 0, 0}, sixel{true, true, false, 9, 18},
      kitty{true, false, true, 0, 0};
  const TmuxFacts noTmux{}, closed{true, false, "xterm-256color", "", 0, 0},
      kittyOutside{true, true, "xterm-kitty", "", 1, 0}, sixelOutside{true, true, "xterm-256color", "256,RGB,sixel", 0, 0},
      plainOutside{true, true, "xterm-256color", "256,RGB", 0, 0};
  const std::vector<std::string> tmuxEnv = {"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0", "TERM_PROGRAM=tmux"};
  struct Case {
    const char* what;
    G requested;
    std::vector<std::string> environment;
    TerminalAnswers answers;
    TmuxFacts tmux;
    G picture;
    bool throughTmux;
  };
  const Case cases[] = {
      {"xterm answering without sixel", G::Auto, {"TERM=xterm-256color"}, plain, noTmux, G::Symbols, false},
      {"xterm as a VT340 (sixel in its attributes)", G::Auto, {"TERM=xterm-256color"}, sixel, noTmux, G::Sixel, false},
      {"kitty by its answer, whatever TERM says", G::Auto, {"TERM=xterm-256color"}, kitty, noTmux, G::Kitty, false},
      {"kitty by TERM when nothing answered", G::Auto, {"TERM=xterm-kitty"}, none, noTmux, G::Kitty, false},
      {"kitty by TERM, but the terminal answered without it", G::Auto, {"TERM=xterm-kitty"}, plain, noTmux, G::Symbols,
       false},
      {"kitty answer and sixel: kitty first", G::Auto, {"TERM=xterm-256color"}, {true, true, true, 0, 0}, noTmux,
       G::Kitty, false},
      {"iTerm2 by TERM_PROGRAM", G::Auto, {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, plain, noTmux, G::Iterm,
       false},
      {"WezTerm answering with sixel", G::Auto, {"TERM=xterm-256color", "TERM_PROGRAM=WezTerm"}, sixel, noTmux,
       G::Sixel, false},
      {"foot known for sixel though it did not answer", G::Auto, {"TERM=foot"}, none, noTmux, G::Sixel, false},
      {"mlterm answering with sixel", G::Auto, {"TERM=mlterm"}, sixel, noTmux, G::Sixel, false},
      {"the Linux console", G::Auto, {"TERM=linux"}, plain, noTmux, G::Symbols, false},
      {"nothing known, nothing answered", G::Auto, {"TERM=vt100"}, none, noTmux, G::Symbols, false},
      {"tmux without passthrough: symbols, even in kitty", G::Auto, tmuxEnv, plain,
       {true, false, "xterm-kitty", "", 0, 0}, G::Symbols, false},
      {"tmux not answering", G::Auto, tmuxEnv, plain, noTmux, G::Symbols, false},
      {"tmux passing through to kitty", G::Auto, tmuxEnv, plain, kittyOutside, G::Kitty, true},
      {"tmux passing through to a terminal with sixel", G::Auto, tmuxEnv, plain, sixelOutside, G::Sixel, true},
      {"tmux passing through to a terminal with no images", G::Auto, tmuxEnv, plain, plainOutside, G::Symbols, false},
      {"tmux drawing sixel itself", G::Auto, tmuxEnv, sixel, closed, G::Sixel, false},
      {"tmux passing through to iTerm2, known by the LC_TERMINAL it left", G::Auto,
       {"TERM=tmux-256color", "TMUX=/tmp/t,1,0", "LC_TERMINAL=iTerm2", "TERM_PROGRAM=tmux"}, plain,
       {true, true, "xterm-256color", "", 0, 0}, G::Iterm, true},
      {"asked for symbols in kitty", G::Symbols, {"TERM=xterm-kitty"}, kitty, noTmux, G::Symbols, false},
      {"asked for sixel where nothing answered", G::Sixel, {"TERM=xterm"}, none, noTmux, G::Sixel, false},
      {"asked for kitty inside tmux: passed through", G::Kitty, tmuxEnv, plain, closed, G::Kitty, true},
      {"asked for sixel inside a tmux that draws it", G::Sixel, tmuxEnv, sixel, closed, G::Sixel, false},
      {"asked for iTerm2 images", G::Iterm, {"TERM=xterm-256color"}, plain, noTmux, G::Iterm, false},
  };
  for (const Case& c : cases) {
    const GraphicsChoice choice = chooseTerminalGraphics(c.requested, {c.environment, c.answers, c.tmux});
    EXPECT_EQ(choice.picture, c.picture) << c.what;
    EXPECT_EQ(choice.throughTmux, c.throughTmux) << c.what;
  }
}

TEST(GraphicsChoice, SextantsOnlyWhereTheTerminalDrawsThem) {
  struct Case {
    std::vector<std::string> environment;
    bool sextants;
  };
  const Case cases[] = {
      {{"TERM=xterm-kitty"}, true},
      {{"TERM=foot"}, true},
      {{"TERM=xterm-256color", "TERM_PROGRAM=WezTerm"}, true},
      {{"TERM=xterm-256color"}, false},
      {{"TERM=tmux-256color", "TMUX=/tmp/t,1,0", "KITTY_WINDOW_ID=3"}, true},
      {{"TERM=linux"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseTerminalGraphics(G::Auto, {c.environment, {}, {}}).sextants, c.sextants) << c.environment[0];
  }
}

TEST(GraphicsChoice, OptionWords) {
  G g = G::Symbols;
  for (const auto& [word, expected] : std::vector<std::pair<std::string, G>>{
           {"auto", G::Auto}, {"kitty", G::Kitty}, {"iterm", G::Iterm}, {"sixel", G::Sixel}, {"symbols", G::Symbols}}) {
    ASSERT_TRUE(parseTerminalGraphics(word, g)) << word;
    EXPECT_EQ(g, expected) << word;
    EXPECT_EQ(parseBackendOptions({"--terminal-graphics=" + word}).terminalGraphics, word);
  }
  EXPECT_FALSE(parseTerminalGraphics("halfblocks", g));
  try {
    parseBackendOptions({"--terminal-graphics", "halfblocks"});
    ADD_FAILURE() << "a word that is no mode was taken";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status(), 1);
    EXPECT_NE(std::string(e.what()).find("--terminal-graphics wants auto, kitty, iterm, sixel or symbols"),
              std::string::npos)
        << e.what();
  }
}

TEST(TmuxFacts, TheAnswerLine) {
  const TmuxFacts on = parseTmuxFacts("1\txterm-kitty\t256,RGB,sixel\t2\t40\n");
  EXPECT_TRUE(on.asked);
  EXPECT_TRUE(on.passthrough);
  EXPECT_EQ(on.clientTerm, "xterm-kitty");
  EXPECT_EQ(on.clientFeatures, "256,RGB,sixel");
  EXPECT_EQ(on.paneTop, 2);
  EXPECT_EQ(on.paneLeft, 40);
  EXPECT_FALSE(parseTmuxFacts("0\t\t\t0\t0\n").passthrough);
  EXPECT_TRUE(parseTmuxFacts("all\tfoot\t\t0\t0").passthrough);
  EXPECT_FALSE(parseTmuxFacts("no server running").asked);
  EXPECT_EQ(parseTmuxFacts("1\tx\t\t-5\t99999").paneTop, 0) << "positions out of range are taken as 0";
}

// The kitty query is an escape sequence the Linux console prints and tmux
// keeps as the pane's title: it is sent to neither.
TEST(GraphicsChoice, TheKittyQueryGoesOnlyWhereItCannotShow) {
  struct Case {
    std::vector<std::string> environment;
    bool asked;
  };
  for (const Case& c :
       {Case{{"TERM=xterm-256color"}, true}, Case{{"TERM=xterm-kitty"}, true}, Case{{}, true},
        Case{{"TERM=linux"}, false}, Case{{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"}, false},
        Case{{"TERM=screen", "TERM_PROGRAM=tmux"}, false}}) {
    EXPECT_EQ(mayAskForKitty(c.environment), c.asked) << (c.environment.empty() ? "" : c.environment[0]);
  }
}

}  // namespace
}  // namespace quorix
