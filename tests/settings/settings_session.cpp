/*
 * Gives a settings test its own temporary directory, a platform driven by scripted keys, and
 * queries over the resulting files and screens. The constructor puts the defaults file and the
 * refused modes in place before the platform exists. The platform then takes over the backend,
 * while the session keeps a raw pointer for reading the recorded screens.
 */
#include "settings_session.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace quorix::test {

namespace {
std::filesystem::path freshDirectory() {
  // Atomic, so sessions created on different threads still draw different numbers; the process id
  // separates test processes running at the same time.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("quorix-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

SettingsSession::SettingsSession(std::optional<std::string> defaults, std::vector<ScriptKey> script,
                                 std::set<int> refusedModes)
    : dir_(freshDirectory()) {
  if (defaults) writeFile("QUORIX.DEF", *defaults);
  auto backend = std::make_unique<ScriptedBackend>(std::move(script));
  backend->refuseModes(std::move(refusedModes));
  backend_ = backend.get();
  PlatformOptions options;
  options.directory = dir_.string();
  options.printerTarget = (dir_ / "QUORIX.PRN").string();
  platform_ = std::make_unique<Platform>(std::move(backend), options);
}

SettingsSession::~SettingsSession() {
  platform_.reset();
  // With an error code, a failed removal is reported there instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::optional<std::string> SettingsSession::file(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  // A missing file gives nullopt, whereas an existing empty one gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void SettingsSession::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

void SettingsSession::removeFile(const std::string& name) const { std::filesystem::remove(dir_ / name); }

bool SettingsSession::sawRow(const std::string& row) const {
  const auto has = [&](const ScreenRows& s) { return std::find(s.begin(), s.end(), row) != s.end(); };
  return has(backend_->lastScreen()) || std::any_of(backend_->screensAtKeys().begin(), backend_->screensAtKeys().end(), has);
}

// Counts screens, not rows: a screen showing the row twice adds one, while an unchanged screen
// seen at two keys adds two.
int SettingsSession::screensWithRow(const std::string& row) const {
  const auto& screens = backend_->screensAtKeys();
  return static_cast<int>(std::count_if(screens.begin(), screens.end(), [&](const ScreenRows& s) {
    return std::find(s.begin(), s.end(), row) != s.end();
  }));
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  // The last line is terminated too, and an empty list gives an empty string.
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace quorix::test
