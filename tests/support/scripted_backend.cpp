#include "scripted_backend.hpp"

namespace quorix::test {

ScreenRows screenRows(const ScreenView& view) {
  ScreenRows rows(static_cast<std::size_t>(view.textRows) + 1);
  if (view.cells == nullptr) return rows;
  for (int r = 0; r < view.textRows; ++r) {
    std::string text;
    for (int c = 0; c < view.textCols; ++c) text += static_cast<char>(view.cells[r * view.textCols + c].ch);
    text.erase(text.find_last_not_of(' ') + 1);
    rows[static_cast<std::size_t>(r) + 1] = text;
  }
  return rows;
}

std::vector<ScriptKey> keys(const std::string& typed) {
  std::vector<ScriptKey> out;
  for (char c : typed) out.push_back({std::string(1, c), {}});
  return out;
}

std::vector<ScriptKey> operator+(std::vector<ScriptKey> a, const std::vector<ScriptKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

ScriptedBackend::ScriptedBackend(std::vector<ScriptKey> script, Delivery delivery)
    : script_(std::move(script)), delivery_(delivery) {}

void ScriptedBackend::present(const ScreenView& view) {
  ++presents_;
  shown_ = screenRows(view);
}

InputEvent ScriptedBackend::deliver() {
  const std::size_t index = next_++;
  atKey_.push_back(shown_);
  if (script_[index].before) script_[index].before();
  for (auto& [at, action] : actions_) {
    if (at == index) action();
  }
  return {InputEvent::Kind::Key, script_[index].key};
}

InputEvent ScriptedBackend::nextInput(int timeoutMs) {
  now_ += advanceAtNextRead_;
  advanceAtNextRead_ = 0.0;
  if (next_ < script_.size()) return deliver();
  if (timeoutMs == 0) return {};
  return {InputEvent::Kind::Close, {}};
}

InputEvent ScriptedBackend::backgroundInput() {
  if (delivery_ == Delivery::whenRead || next_ >= script_.size()) return {};
  return deliver();
}

double ScriptedBackend::nowSeconds() { return now_; }

void ScriptedBackend::type(const std::string& typed) { add(keys(typed)); }

void ScriptedBackend::add(const std::vector<ScriptKey>& script) {
  script_.insert(script_.end(), script.begin(), script.end());
}

}  // namespace quorix::test
