#pragma once
// A settings session driven in-process: a backend that types a script of
// keys, refuses chosen screen modes and keeps the text screen as it stood
// each time a key was taken, over a temporary directory holding the files.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "shell/program_context.hpp"

namespace quorix::testing {

// One scripted keystroke; `before` runs just before the key is handed over
// (to change the files while the program waits, as an operator would).
struct ScriptKey {
  std::string key;
  std::function<void()> before;
};

// Every character of `typed` is one keystroke ("\r" is Enter).
std::vector<ScriptKey> keys(const std::string& typed);
std::vector<ScriptKey> operator+(std::vector<ScriptKey> a, const std::vector<ScriptKey>& b);

using ScreenText = std::vector<std::string>;  // rows 1..n, trailing blanks removed

class ScriptedBackend : public Backend {
 public:
  ScriptedBackend(std::vector<ScriptKey> script, std::set<int> refusedModes);
  std::string name() const override { return "scripted"; }
  bool supportsMode(int mode) const override { return !refused_.contains(mode); }
  void present(const ScreenView& view) override;
  InputEvent nextInput(int timeoutMs) override;
  // Keys come only when the program reads the keyboard.
  InputEvent backgroundInput() override { return {}; }
  double nowSeconds() override { return now_; }
  void advanceClock(double seconds) { now_ += seconds; }

  // The screen as presented when key i was taken.
  const std::vector<ScreenText>& screensAtKeys() const { return screensAtKeys_; }
  const ScreenText& lastScreen() const { return last_; }
  std::size_t keysLeft() const { return script_.size() - next_; }

 private:
  std::vector<ScriptKey> script_;
  std::size_t next_ = 0;
  std::set<int> refused_;
  double now_ = 1.0e9;
  ScreenText last_;
  std::vector<ScreenText> screensAtKeys_;
};

class ScriptedSession {
 public:
  // `defaults` is written as QUORIX.DEF unless empty.
  ScriptedSession(std::optional<std::string> defaults, std::vector<ScriptKey> script, std::set<int> refusedModes = {});
  ~ScriptedSession();

  ProgramContext& ctx() { return *ctx_; }
  Platform& platform() { return *platform_; }
  ScriptedBackend& backend() { return *backend_; }
  const std::filesystem::path& dir() const { return dir_; }

  std::optional<std::string> file(const std::string& name) const;
  void writeFile(const std::string& name, const std::string& bytes) const;
  void removeFile(const std::string& name) const;

  // True when some screen seen at a key, or the last one, has this row.
  bool sawRow(const std::string& row) const;
  // How many of the screens seen at keys had this row.
  int screensWithRow(const std::string& row) const;

 private:
  std::filesystem::path dir_;
  ScriptedBackend* backend_ = nullptr;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<ProgramContext> ctx_;
};

// The text of a file as the program writes it: lines joined with CR LF.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace quorix::testing
