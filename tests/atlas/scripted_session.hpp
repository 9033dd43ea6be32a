#pragma once
// A platform driven by a key script, for dialogue tests: each key is
// delivered when the program reads the keyboard, and the screen as it was
// shown at that moment is kept, so a test can look at every prompt.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "shell/program_context.hpp"

namespace quorix::test {

// The rows of a screen, 1-based, each without its trailing blanks.
using ScreenRows = std::vector<std::string>;
ScreenRows screenRows(const ScreenView& view);

class ScriptedBackend : public Backend {
 public:
  std::string name() const override { return "scripted"; }
  bool supportsMode(int) const override { return true; }
  void present(const ScreenView& view) override { shown_ = screenRows(view); }
  InputEvent nextInput(int timeoutMs) override;
  InputEvent backgroundInput() override { return {}; }
  double nowSeconds() override { return 0.0; }

  // Each character a key; "\r" is Enter.
  void type(const std::string& keys);
  // Runs when key number `index` (0-based over everything typed) is delivered.
  void onKey(std::size_t index, std::function<void()> action) { actions_.emplace_back(index, std::move(action)); }
  // The screen shown when key `index` was asked for.
  const ScreenRows& screenAtKey(std::size_t index) const { return atKey_.at(index); }
  std::size_t keysTyped() const { return keys_.size(); }
  std::size_t keysDelivered() const { return next_; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  ScreenRows shown_;
  std::vector<ScreenRows> atKey_;
  std::vector<std::pair<std::size_t, std::function<void()>>> actions_;
};

// A platform on a scripted backend in a graphics mode of `textRows` (25 or
// 30) rows, with the program context the dialogues take.
struct ScriptedSession {
  explicit ScriptedSession(int textRows, std::string directory = ".");
  ScriptedBackend* keys;  // owned by the platform
  std::unique_ptr<Platform> platform;
  ProgramContext ctx;
  ScreenRows screenNow() const { return screenRows(platform->screenView()); }
};

}  // namespace quorix::test
