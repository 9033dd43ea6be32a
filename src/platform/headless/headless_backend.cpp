/*
 * Plays a parsed key script as if it were a keyboard and writes screen shots to disk. Each input
 * read takes items from one shared position, so keys, waits and shots happen in script order, and
 * a shot uses the view last given to present. Waits add to an offset that nowSeconds includes.
 * Keys inside an ahead group can also be taken by backgroundInput, which uses the same position.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/clock_text.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/png_writer.hpp"

namespace quorix {
namespace {

// A program that polls an exhausted script this often without ever waiting
// is taken to be stuck in a polling loop.
constexpr long kMaxEmptyPolls = 100000;

class HeadlessBackend : public Backend {
 public:
  // The script is parsed before the clock text is looked at, so with both bad the script error is
  // the one thrown.
  explicit HeadlessBackend(const HeadlessOptions& o)
      : items_(parseKeyScript(o.keys)), shotsDir_(o.shotsDir), refused_(o.refuseModes) {
    if (!o.clock.empty()) {
      if (!parseLocalClock(o.clock, virtualNow_))
        throw ProgramExit(1, "--clock wants \"mm-dd-yyyy hh:mm:ss\", not \"" + o.clock + "\"");
      virtualClock_ = true;
    }
  }

  std::string name() const override { return "headless"; }

  bool supportsMode(int mode) const override {
    return std::find(refused_.begin(), refused_.end(), mode) == refused_.end();
  }

  void present(const ScreenView& view) override {
    view_ = view;
    hasView_ = true;
  }

  // Shots and group marks are handled on the way and the loop goes on to the next item; only a
  // key, a wait or the end of the script leaves it.
  InputEvent nextInput(int timeoutMs) override {
    for (;;) {
      if (pos_ >= items_.size()) {
        // Only a positive timeout counts as waiting. Other reads are polls and get an empty event
        // until the limit is passed.
        if (timeoutMs > 0) throw ProgramExit(2, "key script used up while the program waits for a key");
        if (++emptyPolls_ > kMaxEmptyPolls)
          throw ProgramExit(2, "key script used up while the program polls the keyboard");
        return {};
      }
      const ScriptItem& item = items_[pos_++];
      emptyPolls_ = 0;
      switch (item.kind) {
        case ScriptItem::Kind::Key:
          return {InputEvent::Kind::Key, item.text};
        case ScriptItem::Kind::Wait:
          offset_ += item.seconds;
          return {};  // the read sees no key; events that fell due run
        case ScriptItem::Kind::Shot:
          shoot(item.text);
          break;
        case ScriptItem::Kind::AheadBegin:
          inAhead_ = true;
          break;
        case ScriptItem::Kind::AheadEnd:
          inAhead_ = false;
          break;
      }
    }
  }

  // Gives keys only while a group is open, and nextInput is what opens it. For {AHEAD}AB{/AHEAD},
  // nextInput returns A, the first call here returns B, and the next one consumes the end mark and
  // returns no key.
  InputEvent backgroundInput() override {
    while (inAhead_ && pos_ < items_.size()) {
      const ScriptItem& item = items_[pos_++];
      if (item.kind == ScriptItem::Kind::AheadEnd) {
        inAhead_ = false;
        break;
      }
      if (item.kind == ScriptItem::Kind::Key) return {InputEvent::Kind::Key, item.text};
    }
    return {};
  }

  // With a virtual clock time stands still between waits: after {WAIT 2} and {WAIT 0.5} it reads
  // the start time plus 2.5.
  double nowSeconds() override {
    if (virtualClock_) return virtualNow_ + offset_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() + offset_;
  }

 private:
  void shoot(const std::string& name) {
    if (!hasView_) throw ProgramExit(1, "{SHOT " + name + "}: nothing is on the screen yet");
    const std::string problem = writeScreenShot(view_, shotsDir_, name);
    if (!problem.empty()) throw ProgramExit(1, problem);
  }

  std::vector<ScriptItem> items_;
  std::size_t pos_ = 0;
  bool inAhead_ = false;
  long emptyPolls_ = 0;
  std::string shotsDir_;
  std::vector<int> refused_;
  bool virtualClock_ = false;
  double virtualNow_ = 0.0;
  double offset_ = 0.0;  // seconds added by {WAIT}, on the real clock too
  ScreenView view_{};
  bool hasView_ = false;
};

}  // namespace

std::string writeScreenShot(const ScreenView& view, const std::string& dir, const std::string& name) {
  // An error in making the directory is not reported here; opening the picture file then fails and
  // its message is returned.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
  const std::vector<std::uint8_t> picture = screenPicture(view);
  std::string problem = writeIndexedPng(base + ".png", view.width, view.height, picture.data(), view.palette);
  if (!problem.empty()) return problem;
  std::ofstream text(base + ".txt", std::ios::binary);
  text << screenText(view);
  // Closing flushes the buffered text, so the test after it also catches a write that fails only
  // at that point.
  text.close();
  if (!text) return "cannot write " + base + ".txt";
  return {};
}

std::unique_ptr<Backend> makeHeadlessBackend(const HeadlessOptions& options) {
  return std::make_unique<HeadlessBackend>(options);
}

std::unique_ptr<Platform> makeHeadlessPlatform(const HeadlessOptions& options) {
  PlatformOptions po;
  po.directory = options.directory;
  po.printerTarget = options.printerTarget;
  po.printerPaper = options.printerPaper;
  return std::make_unique<Platform>(makeHeadlessBackend(options), po);
}

}  // namespace quorix
