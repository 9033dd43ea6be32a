/*
 * Runs a program in-process against scripted keys and a temporary directory, then lets a test
 * inspect the screens and files that result. The session writes the defaults, builds the backend,
 * hands it to the platform and builds the context on top of that; teardown goes the other way.
 * During a run, present() keeps the latest text screen and nextInput() copies it into a history as
 * it gives out each key. The row queries search that history.
 */
#include "scripted_session.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace quorix::testing {

std::vector<ScriptKey> keys(const std::string& typed) {
  std::vector<ScriptKey> out;
  for (char c : typed) out.push_back({std::string(1, c), {}});
  return out;
}

std::vector<ScriptKey> operator+(std::vector<ScriptKey> a, const std::vector<ScriptKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

ScriptedBackend::ScriptedBackend(std::vector<ScriptKey> script, std::set<int> refusedModes)
    : script_(std::move(script)), refused_(std::move(refusedModes)) {}

void ScriptedBackend::present(const ScreenView& view) {
  last_.clear();
  if (!view.cells) return;
  for (int r = 0; r < view.textRows; ++r) {
    std::string row;
    for (int c = 0; c < view.textCols; ++c) row += static_cast<char>(view.cells[r * view.textCols + c].ch);
    // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased and an empty string is stored.
    row.erase(row.find_last_not_of(' ') + 1);
    last_.push_back(row);
  }
}

InputEvent ScriptedBackend::nextInput(int) {
  // A used-up script closes the window, which ends the run: a test that
  // expected the program to return fails instead of hanging.
  if (next_ >= script_.size()) return {InputEvent::Kind::Close, {}};
  ScriptKey& k = script_[next_++];
  // Runs before the key is returned, so file changes made here are in place when the program acts
  // on that key.
  if (k.before) k.before();
  screensAtKeys_.push_back(last_);
  return {InputEvent::Kind::Key, k.key};
}

namespace {
std::filesystem::path freshDirectory() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("quorix-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a directory left by an earlier run could otherwise bring stale
  // files into this test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

ScriptedSession::ScriptedSession(std::optional<std::string> defaults, std::vector<ScriptKey> script,
                                 std::set<int> refusedModes)
    : dir_(freshDirectory()) {
  if (defaults) writeFile("QUORIX.DEF", *defaults);
  auto backend = std::make_unique<ScriptedBackend>(std::move(script), std::move(refusedModes));
  // Taken before the move below, which leaves the local unique_ptr empty.
  backend_ = backend.get();
  PlatformOptions options;
  options.directory = dir_.string();
  options.printerTarget = (dir_ / "QUORIX.PRN").string();
  platform_ = std::make_unique<Platform>(std::move(backend), options);
  ctx_ = std::make_unique<ProgramContext>(*platform_);
}

ScriptedSession::~ScriptedSession() {
  // The context was built on the platform, so it goes first; both are gone before their directory
  // is deleted.
  ctx_.reset();
  platform_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::optional<std::string> ScriptedSession::file(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void ScriptedSession::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

void ScriptedSession::removeFile(const std::string& name) const { std::filesystem::remove(dir_ / name); }

bool ScriptedSession::sawRow(const std::string& row) const {
  // The whole row must match, leading blanks included; stored rows have no trailing blanks, so a
  // sought row that ends in one is never found.
  const auto has = [&](const ScreenText& s) { return std::find(s.begin(), s.end(), row) != s.end(); };
  return has(backend_->lastScreen()) || std::any_of(backend_->screensAtKeys().begin(), backend_->screensAtKeys().end(), has);
}

int ScriptedSession::screensWithRow(const std::string& row) const {
  const auto& screens = backend_->screensAtKeys();
  return static_cast<int>(std::count_if(screens.begin(), screens.end(), [&](const ScreenText& s) {
    return std::find(s.begin(), s.end(), row) != s.end();
  }));
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace quorix::testing
