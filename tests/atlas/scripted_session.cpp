/*
 * Feeds typed keys to a platform one at a time and records the screen before each, so tests can
 * inspect every prompt afterwards. The platform owns the backend; the session keeps a raw pointer
 * for scripting it.
 */
#include "scripted_session.hpp"

namespace quorix::test {

ScreenRows screenRows(const ScreenView& view) {
  ScreenRows rows(static_cast<std::size_t>(view.textRows) + 1);
  if (view.cells == nullptr) return rows;
  for (int r = 0; r < view.textRows; ++r) {
    std::string text;
    for (int c = 0; c < view.textCols; ++c) text += static_cast<char>(view.cells[r * view.textCols + c].ch);
    // A blank row gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    rows[static_cast<std::size_t>(r) + 1] = text;
  }
  return rows;
}

InputEvent ScriptedBackend::nextInput(int) {
  // A script that runs out answers Close instead of waiting for a key.
  if (next_ >= keys_.size()) return {InputEvent::Kind::Close, {}};
  // The screen is kept before actions run and before next_ advances, so snapshot, action and key
  // share one index.
  atKey_.push_back(shown_);
  for (auto& [index, action] : actions_) {
    if (index == next_) action();
  }
  return {InputEvent::Kind::Key, keys_[next_++]};
}

void ScriptedBackend::type(const std::string& keys) {
  for (char c : keys) keys_.emplace_back(1, c);
}

namespace {

std::unique_ptr<Platform> makePlatform(ScriptedBackend*& keys, const std::string& directory) {
  auto backend = std::make_unique<ScriptedBackend>();
  keys = backend.get();
  PlatformOptions options;
  options.directory = directory;
  return std::make_unique<Platform>(std::move(backend), options);
}

}  // namespace

ScriptedSession::ScriptedSession(int textRows, std::string directory)
    : platform(makePlatform(keys, directory)), ctx(*platform) {
  platform->enterMode(textRows == 30 ? 12 : 9);
  ctx.run.mode.textRows = platform->textRows();
}

}  // namespace quorix::test
