// The headless key script: any text parses into items or is refused with
// KeyScriptError, nothing else.
#include "fuzz_input.hpp"
#include "platform/headless/key_script.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    for (const ScriptItem& item : parseKeyScript(fuzz::asText(data, size))) {
      if (item.kind == ScriptItem::Kind::Wait && !(item.seconds >= 0.0)) fuzz::fail("a negative or NaN wait");
      if (item.kind == ScriptItem::Kind::Key && item.text.empty()) fuzz::fail("an empty keystroke");
    }
  } catch (const KeyScriptError&) {
  }
  return 0;
}
