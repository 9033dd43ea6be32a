#pragma once
// The headless key script: what a person would type, with markers.
//   plain characters   typed as they stand (line breaks in the script are ignored)
//   {ENTER} {ESC} {BKSP} {TAB}, {F1}..{F12}, {UP} {DOWN} {LEFT} {RIGHT}
//   {HOME} {END} {PGUP} {PGDN} {INS} {DEL}   one keystroke each
//   {{                 the character "{"
//   {WAIT n}           the clock moves on n seconds (n >= 0, may have decimals)
//   {SHOT name}        a picture and a text dump of the screen as it is then
//   {AHEAD}...{/AHEAD} the keys between go into the buffer all at once
// Marker names may be written in either case.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

struct ScriptItem {
  enum class Kind { Key, Wait, Shot, AheadBegin, AheadEnd };
  Kind kind = Kind::Key;
  std::string text;      // the keystroke (Key) or the shot's name (Shot)
  double seconds = 0.0;  // Wait
};

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws KeyScriptError (with the offending marker) for an unknown or
// malformed marker, a shot name with a directory part, or a WAIT or SHOT
// inside an AHEAD group, or an AHEAD group left open.
std::vector<ScriptItem> parseKeyScript(std::string_view script);

}  // namespace quorix
