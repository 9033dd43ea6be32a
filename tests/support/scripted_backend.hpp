#pragma once
// The one test backend: keys from a script, a virtual clock, and the screen
// kept as it stood each time a key was handed over, so a test can look at
// every prompt.  Dialogue and session tests of every folder drive the
// platform through it.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"

namespace quorix::test {

// The rows of a screen, 1-based (row 0 is empty), each without its trailing blanks.
using ScreenRows = std::vector<std::string>;
ScreenRows screenRows(const ScreenView& view);

// One scripted keystroke; `before` runs just before the key is handed over
// (to change the files while the program waits, as an operator would).
struct ScriptKey {
  std::string key;
  std::function<void()> before;
};

// Every character of `typed` is one keystroke ("\r" is Enter).
std::vector<ScriptKey> keys(const std::string& typed);
std::vector<ScriptKey> operator+(std::vector<ScriptKey> a, const std::vector<ScriptKey>& b);

class ScriptedBackend : public Backend {
 public:
  // When the keys come: only when the program reads the keyboard (a
  // dialogue's script), or at any read, background reads between steps
  // included, as a real keyboard typed into while the program is busy.
  enum class Delivery { whenRead, atAnyRead };

  explicit ScriptedBackend(std::vector<ScriptKey> script = {}, Delivery delivery = Delivery::whenRead);

  std::string name() const override { return "scripted"; }
  bool supportsMode(int mode) const override { return !refused_.contains(mode); }
  void present(const ScreenView& view) override;
  // A read that finds the script used up: a poll finds nothing, a wait
  // closes the window, which ends the run, so a test that expected the
  // program to return fails instead of hanging.
  InputEvent nextInput(int timeoutMs) override;
  InputEvent backgroundInput() override;
  double nowSeconds() override;
  void setTitle(const std::string& title) override { title_ = title; }
  const std::string& title() const { return title_; }

  // More keys at the end of the script.
  void type(const std::string& typed);
  void add(const std::vector<ScriptKey>& script);
  // Runs when key number `index` (0-based over the whole script) is handed over.
  void onKey(std::size_t index, std::function<void()> action) { actions_.emplace_back(index, std::move(action)); }
  void refuseModes(std::set<int> modes) { refused_ = std::move(modes); }

  // The virtual clock: moved by the test, or at the next read (time that
  // passes while the program waits).
  void advanceClock(double seconds) { now_ += seconds; }
  void advanceAtNextRead(double seconds) { advanceAtNextRead_ = seconds; }

  // The screen shown when key `index` was handed over, and the last one shown.
  const ScreenRows& screenAtKey(std::size_t index) const { return atKey_.at(index); }
  const std::vector<ScreenRows>& screensAtKeys() const { return atKey_; }
  const ScreenRows& lastScreen() const { return shown_; }
  std::size_t keysTyped() const { return script_.size(); }
  std::size_t keysDelivered() const { return next_; }
  std::size_t keysLeft() const { return script_.size() - next_; }
  int presents() const { return presents_; }

 private:
  InputEvent deliver();

  std::vector<ScriptKey> script_;
  Delivery delivery_;
  std::size_t next_ = 0;
  std::set<int> refused_;
  double now_ = 1.0e9;
  std::string title_;
  double advanceAtNextRead_ = 0.0;
  int presents_ = 0;
  ScreenRows shown_;
  std::vector<ScreenRows> atKey_;
  std::vector<std::pair<std::size_t, std::function<void()>>> actions_;
};

}  // namespace quorix::test
