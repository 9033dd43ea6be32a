/*
 * Feeds raw terminal bytes to decodeKeys and compares both the keystrokes and the count of bytes
 * consumed. The sequence table comes from keySequencesFor, which asks a callback for the
 * terminal's own codes by name: the first two tests answer with empty strings, the last with a
 * small map. The last argument of decodeKeys tells whether an unfinished sequence waits for more
 * bytes (false) or is resolved at once (true).
 */
#include "platform/terminal/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorix {
namespace {

// The braces keep the leading zero byte, where a plain C string would end; ext(59) is the bytes 0
// and 59.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

using Keys = std::vector<std::string>;

const std::vector<KeySequence>& commonTable() {
  static const std::vector<KeySequence> table = keySequencesFor([](const char*) { return std::string(); });
  return table;
}

TEST(TerminalKeys, DecodesTheUsualTerminalSequences) {
  struct Case {
    const char* what;
    std::string bytes;
    Keys keys;
  };
  // The euro literal is split because b is a hex digit and would be read into the escape before
  // it.
  const Case cases[] = {
      {"xterm F1 (SS3)", "\x1bOP", {ext(59)}},
      {"xterm F4", "\x1bOS", {ext(62)}},
      {"VT220 F1", "\x1b[11~", {ext(59)}},
      {"F5 .. F10 tilde codes skip 16", "\x1b[15~\x1b[17~\x1b[21~", {ext(63), ext(64), ext(68)}},
      {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {ext(59), ext(63)}},
      {"Shift+F5, Ctrl+F1, Alt+F10 (xterm modifiers)", "\x1b[15;2~\x1b[1;5P\x1b[21;3~", {ext(88), ext(94), ext(113)}},
      {"cursor keys in both forms", "\x1b[A\x1bOD", {ext(72), ext(75)}},
      {"Delete and Page Down", "\x1b[3~\x1b[6~", {ext(83), ext(81)}},
      {"Enter is CR; a pasted CR LF is one Enter", "\r\r\n", {"\r", "\r"}},
      {"Backspace as DEL and as ^H", "\x7f\x08", {"\b", "\b"}},
      {"plain text, one key per character", "W1AW 3", {"W", "1", "A", "W", " ", "3"}},
      {"Escape then F1", "\x1b\x1bOP", {"\x1b", ext(59)}},
      {"Alt+x arrives as Escape, x", "\x1bx", {"\x1b", "x"}},
      {"an unknown sequence is dropped whole", "\x1b[200~ab\x1b[201~", {"a", "b"}},
      {"a key right after a sequence", "\x1bOPx", {ext(59), "x"}},
      {"UTF-8 letters become code page 437", "\xC3\xA9\xC3\x84", {"\x82", "\x8E"}},
      {"characters outside code page 437 are dropped", "a\xE2\x82\xAC" "b", {"a", "b"}},
      {"control letters pass through", "\x03\x1a", {"\x03", "\x1a"}},
  };
  for (const Case& c : cases) {
    const DecodedInput d = decodeKeys(c.bytes, commonTable(), false);
    EXPECT_EQ(d.keys, c.keys) << c.what;
    // Dropped bytes count too: the unknown-sequence case yields two keys but consumes all 14
    // bytes.
    EXPECT_EQ(d.consumed, c.bytes.size()) << c.what;
  }
}

TEST(TerminalKeys, UnfinishedSequencesWaitUntilNoMoreIsComing) {
  struct Case {
    const char* what;
    std::string bytes;
    Keys waiting;
    // Bytes from this position on are left for a later call: of the five in the ab case, two are
    // consumed and three wait.
    std::size_t consumedWaiting;
    Keys final;
  };
  const Case cases[] = {
      {"a lone Escape", "\x1b", {}, 0, {"\x1b"}},
      {"Escape and the SS3 introducer", "\x1bO", {}, 0, {"\x1b", "O"}},
      {"half a tilde sequence", "\x1b[2", {}, 0, {"\x1b", "[", "2"}},
      {"text before the sequence goes out at once", "ab\x1b[1", {"a", "b"}, 2, {"a", "b", "\x1b", "[", "1"}},
      {"half a UTF-8 character", "x\xC3", {"x"}, 1, {"x"}},
      {"F1 of the Linux console is longer than CSI [", "\x1b[[", {}, 0, {"\x1b", "[", "["}},
  };
  for (const Case& c : cases) {
    const DecodedInput waiting = decodeKeys(c.bytes, commonTable(), false);
    EXPECT_EQ(waiting.keys, c.waiting) << c.what;
    EXPECT_EQ(waiting.consumed, c.consumedWaiting) << c.what;
    const DecodedInput final = decodeKeys(c.bytes, commonTable(), true);
    // With no more to come, a partial sequence falls apart into Escape and plain characters, while
    // half a UTF-8 character is consumed without a key.
    EXPECT_EQ(final.keys, c.final) << c.what;
    EXPECT_EQ(final.consumed, c.bytes.size()) << c.what;
  }
}

TEST(TerminalKeys, TheTerminalsOwnSequencesComeFirst) {
  // A terminal whose terminfo entry sends its own codes for F5 and Enter,
  // and a single-byte Backspace the decoder knows anyway.
  const std::map<std::string, std::string> terminfo = {{"kf5", "\x1b[99~"}, {"kent", "\x1bOM"}, {"kbs", "\x7f"},
                                                       {"kf1", "\x1b[11~"}};
  const auto table = keySequencesFor([&](const char* name) {
    const auto it = terminfo.find(name);
    return it == terminfo.end() ? std::string() : it->second;
  });
  // The last F1 code, ESC O P, is not in the map, so a terminal's own codes must add to the
  // built-in ones, not replace them.
  const DecodedInput d = decodeKeys("\x1b[99~\x1bOM\x7f\x1b[11~\x1bOP", table, false);
  EXPECT_EQ(d.keys, (Keys{ext(63), "\r", "\b", ext(59), ext(59)}));
}

}  // namespace
}  // namespace quorix
