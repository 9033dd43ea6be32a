#pragma once
// Terminal input bytes as the classic keystroke texts.  The decoder is a
// pure function over the bytes read so far and a table of key sequences
// (the terminal's own from terminfo, then the common ones of xterm, VT220,
// rxvt and the Linux console), so every terminal's keys are testable.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

struct KeySequence {
  std::string bytes;  // what the terminal sends
  std::string key;    // the classic keystroke
};

// The sequences of the usual terminals, with F1..F10, Shift/Ctrl/Alt+F1..F10,
// F11, F12, cursor and editing keys.
std::vector<KeySequence> commonKeySequences();

// The terminal's own sequences first (looked up by terminfo capability name,
// for example "kf1"; the lookup returns empty when the terminal has none),
// then the common ones.
std::vector<KeySequence> keySequencesFor(const std::function<std::string(const char*)>& terminfoString);

struct DecodedInput {
  std::vector<std::string> keys;
  std::size_t consumed = 0;  // bytes used; the rest starts an unfinished sequence
};

// Decodes as many whole keys as the bytes hold.  An Escape that may start a
// longer sequence waits for more bytes unless `final` says none are coming
// (the short wait after it has passed): then it is the Escape key itself.
// Unknown escape sequences are dropped whole; UTF-8 characters become code
// page 437 keystrokes or are dropped when the set lacks them.
DecodedInput decodeKeys(std::string_view bytes, const std::vector<KeySequence>& table, bool final);

}  // namespace quorix
