#pragma once
// A platform driven by a key script, for the lookup dialogue tests: each key
// is delivered when the program reads the keyboard, and the screen as it was
// shown at that moment is kept, so a test can look at every prompt.
#include <memory>
#include <string>

#include "core/records.hpp"
#include "platform/platform.hpp"
#include "scripted_backend.hpp"

namespace quorix::test {

// A platform on the scripted backend in a graphics mode of `textRows` (25
// or 30) rows, with the candidate list the dialogues fill.
struct LookupSession {
  explicit LookupSession(int textRows, const std::string& directory = ".");
  ScriptedBackend* keys;  // owned by the platform
  std::unique_ptr<Platform> platform;
  int textRows = 25;
  CandidateList candidates;
  ScreenRows screenNow() const { return screenRows(platform->screenView()); }
};

}  // namespace quorix::test
