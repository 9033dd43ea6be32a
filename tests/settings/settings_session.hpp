#pragma once
// A settings session driven in-process: the scripted backend types the keys
// and keeps the text screen as it stood each time a key was taken, over a
// temporary directory holding the files.  The settings, the run state and
// the map steps the accept sequence runs are the session's own: the map
// steps are stand-ins that note each call.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "scripted_backend.hpp"
#include "settings/options_menu.hpp"

namespace quorix::test {

class SettingsSession {
 public:
  // `defaults` is written as QUORIX.DEF unless empty.
  SettingsSession(std::optional<std::string> defaults, std::vector<ScriptKey> script, std::set<int> refusedModes = {});
  ~SettingsSession();

  Platform& platform() { return *platform_; }
  ScriptedBackend& backend() { return *backend_; }
  const std::filesystem::path& dir() const { return dir_; }

  ProgramSettings settings;
  RunState run;
  std::string mapCalls;  // "prepare ", "build ", "load " as the steps ran
  int redraws = 0;       // auto redraws the timer ran
  bool halvesWhole = true;  // what the stand-in load step says of the cached halves
  MenuSteps steps{[this] { mapCalls += "prepare "; }, [this] { mapCalls += "build "; },
                  [this] {
                    mapCalls += "load ";
                    return halvesWhole;
                  },
                  [this] { ++redraws; }};

  // The options menu over this session; true when the map was rebuilt.
  bool runOptionsMenu() { return quorix::runOptionsMenu(*platform_, settings, run, steps); }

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
};

// The text of a file as the program writes it: lines joined with CR LF.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace quorix::test
