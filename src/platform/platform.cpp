#include "platform/platform.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/clock_text.hpp"
#include "platform/event_scheduler.hpp"
#include "host/file_store.hpp"
#include "platform/framebuffer.hpp"
#include "platform/key_buffer.hpp"
#include "host/memory_block.hpp"
#include "host/printer_output.hpp"
#include "platform/prompted_input.hpp"
#include "platform/raster.hpp"
#include "platform/screen_modes.hpp"
#include "platform/text_screen.hpp"

namespace quorix {
namespace {

using Steady = std::chrono::steady_clock;

// Between reads of the keyboard, input that arrived and the picture are
// looked at no more often than this, so that drawing stays cheap.
constexpr auto kBackgroundPumpInterval = std::chrono::milliseconds(5);
constexpr auto kBackgroundPresentInterval = std::chrono::milliseconds(40);
// Longest single wait on the backend while waiting for a key: the timer is
// looked at in between.
constexpr int kWaitSliceMs = 100;
constexpr int kIdleSliceMs = 20;

}  // namespace

struct Platform::Impl {
  Impl(std::unique_ptr<Backend> b, PlatformOptions o)
      : backend(std::move(b)), options(std::move(o)), files(options.directory),
        printer(options.printerTarget, files, PrinterLimits{options.printCommandLimit}, options.printerPaper) {}

  std::unique_ptr<Backend> backend;
  PlatformOptions options;
  FileStore files;
  PrinterOutput printer;
  const ModeGeometry* geometry = nullptr;
  Framebuffer fb;
  TextScreen text;
  Raster raster;
  KeyBuffer keys;
  EventScheduler events;
  bool cursorVisible = false;
  int escapeLeavesPrompts = 0;  // guards alive: Escape at a prompt throws PromptEscaped
  Steady::time_point lastPump{};
  Steady::time_point lastPresent{};

  void setMode(const ModeGeometry& g) {
    geometry = &g;
    fb.reset(g);
    text.reset(g, fb);
    raster.reset(g, fb);
  }

  ScreenView view() const {
    ScreenView v;
    v.mode = geometry->mode;
    v.width = geometry->width;
    v.height = geometry->height;
    v.textRows = geometry->textRows;
    v.textCols = geometry->textCols;
    v.cellWidth = geometry->cellWidth;
    v.cellHeight = geometry->cellHeight;
    v.pixels = fb.pixels();
    v.cells = text.cells();
    v.cellIsText = fb.cellIsText();
    v.cursorRow = text.row();
    v.cursorCol = text.column();
    v.cursorVisible = cursorVisible;
    std::copy(geometry->palette.begin(), geometry->palette.end(), v.palette);
    return v;
  }

  void present() {
    backend->present(view());
    lastPresent = Steady::now();
  }

  // An input from the backend: keys go through the trap rules into the buffer.
  void take(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Close) throw ProgramExit(0, "the window was closed");
    if (e.kind == InputEvent::Kind::Key && !events.trapKey(e.key)) keys.push(e.key);
  }

  void drainBackground() {
    for (;;) {
      InputEvent e = backend->backgroundInput();
      if (e.kind == InputEvent::Kind::None) return;
      take(e);
    }
  }

  // A read of the keyboard: one input (waiting up to timeoutMs), then all
  // that came with it.
  void read(int timeoutMs) {
    take(backend->nextInput(timeoutMs));
    drainBackground();
    lastPump = Steady::now();
  }

  // Every operation starts here: input that arrived meanwhile is taken (so
  // a function key is trapped or buffered by the rule in force when it came),
  // then due events run.
  void step() {
    const auto now = Steady::now();
    if (now - lastPump >= kBackgroundPumpInterval) {
      lastPump = now;
      drainBackground();
    }
    if (now - lastPresent >= kBackgroundPresentInterval) present();
    events.runDue(backend->nowSeconds());
  }

  int waitSlice(int slice) {
    const double due = events.held() ? -1.0 : events.secondsUntilDue(backend->nowSeconds());
    if (due < 0) return slice;
    return std::clamp(static_cast<int>(std::ceil(due * 1000.0)), 1, slice);
  }

  std::string waitKey() {
    for (;;) {
      step();
      if (!keys.empty()) return keys.pop();
      present();
      read(waitSlice(kWaitSliceMs));
      events.runDue(backend->nowSeconds());
      if (!keys.empty()) return keys.pop();
    }
  }

  std::string readLine(std::string_view prompt) {
    text.write(prompt);
    text.write("? ");
    // Events wait until Enter; they run at the next operation after it.
    events.hold();
    struct Release {
      EventScheduler& e;
      bool& cursor;
      bool was;
      ~Release() {
        e.release();
        cursor = was;
      }
    } release{events, cursorVisible, cursorVisible};
    cursorVisible = true;
    LineEditor editor(text);
    for (;;) {
      const std::string key = waitKey();
      if (key == "\x1b" && escapeLeavesPrompts > 0) {
        text.newLine();
        throw PromptEscaped{};
      }
      if (editor.take(key)) return editor.text();
    }
  }

  void redo() {
    text.write(kRedoFromStart);
    text.newLine();
  }
};

Platform::Platform(std::unique_ptr<Backend> backend, PlatformOptions options)
    : impl_(std::make_unique<Impl>(std::move(backend), std::move(options))) {
  impl_->setMode(*findModeGeometry(0));
  impl_->lastPump = impl_->lastPresent = Steady::now();
}

Platform::~Platform() {
  impl_->printer.flush();
}

Backend& Platform::backend() { return *impl_->backend; }

ScreenView Platform::screenView() const { return impl_->view(); }

// ---- Text ---------------------------------------------------------------------

void Platform::clearScreen() {
  impl_->step();
  impl_->text.clear();
  impl_->raster.resetViewport();
}

void Platform::clearViewport() {
  impl_->step();
  if (impl_->geometry->mode == 0) return;  // no graphics on the text screen
  impl_->raster.clearViewport();
  const PixelRect& v = impl_->raster.viewport();
  impl_->text.forgetCellsInside(v.x1, v.y1, v.x2, v.y2);
}

void Platform::locate(int row, int col) {
  impl_->step();
  impl_->text.locate(row, col);
}

void Platform::showCursor(bool visible) {
  impl_->step();
  impl_->cursorVisible = visible;
}

void Platform::print(std::string_view text) {
  impl_->step();
  impl_->text.write(text);
}

void Platform::printLine(std::string_view text) {
  impl_->step();
  impl_->text.write(text);
  impl_->text.newLine();
}

void Platform::printNumber(float value) { print(numberItem(value)); }

void Platform::printUsing(std::string_view tmpl, std::initializer_list<FormatArg> args, bool lineEnd) {
  const std::string line = formatUsing(tmpl, args);
  if (lineEnd) printLine(line); else print(line);
}

void Platform::setTextColour(int fg, int bg) {
  impl_->step();
  const int mode = impl_->geometry->mode;
  const ModeGeometry& g = *impl_->geometry;
  const bool blink = mode == 0 && (fg & 16) != 0;
  if (mode >= 12) {
    impl_->text.setColours(reduceColour(g, fg), impl_->text.background(), false);
  } else if (mode == 0 || mode == 8 || mode == 9) {
    impl_->text.setColours(reduceColour(g, fg), reduceColour(g, bg), blink);
  }
}

int Platform::textRows() const { return impl_->geometry->textRows; }
int Platform::cursorRow() const { return impl_->text.row(); }
int Platform::cursorColumn() const { return impl_->text.column(); }

float Platform::inputNumber(std::string_view prompt) {
  impl_->step();
  for (;;) {
    const std::string line = impl_->readLine(prompt);
    if (auto v = readNumberAnswer(line)) return *v;
    impl_->redo();
  }
}

std::string Platform::inputText(std::string_view prompt) {
  impl_->step();
  for (;;) {
    const std::string line = impl_->readLine(prompt);
    if (auto v = readTextAnswer(line)) return *v;
    impl_->redo();
  }
}

std::string Platform::inputAccepted(std::string_view prompt, const std::function<bool(std::string_view)>& accepts) {
  impl_->step();
  for (;;) {
    std::string line = impl_->readLine(prompt);
    if (accepts(line)) return line;
    impl_->redo();
  }
}

// ---- Keyboard and events ------------------------------------------------------

std::string Platform::pollKey() {
  impl_->step();
  if (impl_->keys.empty()) {
    impl_->present();
    impl_->read(0);
    impl_->events.runDue(impl_->backend->nowSeconds());
  }
  return impl_->keys.pop();
}

std::string Platform::waitKey() { return impl_->waitKey(); }

void Platform::idle() {
  impl_->step();
  if (!impl_->keys.empty()) return;
  impl_->present();
  impl_->read(impl_->waitSlice(kIdleSliceMs));
  impl_->events.runDue(impl_->backend->nowSeconds());
}

void Platform::setFunctionKeyHandler(int n, std::function<void()> handler) {
  impl_->step();
  impl_->events.setFunctionKeyHandler(n, std::move(handler));
}

void Platform::enableFunctionKey(int n, bool enabled) {
  impl_->step();
  impl_->events.enableFunctionKey(n, enabled);
}

bool Platform::setTimer(int seconds, std::function<void()> handler) {
  impl_->step();
  return impl_->events.setTimer(seconds, std::move(handler), impl_->backend->nowSeconds());
}

void Platform::timerOn(bool on) {
  impl_->step();
  impl_->events.timerOn(on, impl_->backend->nowSeconds());
}

bool Platform::timerIsOn() const { return impl_->events.timerIsOn(); }

EscapeLeavesPrompts::EscapeLeavesPrompts(Platform& platform) : platform_(platform) {
  ++platform_.impl_->escapeLeavesPrompts;
}

EscapeLeavesPrompts::~EscapeLeavesPrompts() { --platform_.impl_->escapeLeavesPrompts; }

// ---- Graphics -----------------------------------------------------------------

bool Platform::enterMode(int mode) {
  impl_->step();
  const ModeGeometry* g = findModeGeometry(mode);
  if (g == nullptr || !impl_->backend->supportsMode(mode)) return false;
  impl_->setMode(*g);
  impl_->present();
  return true;
}

int Platform::screenMode() const { return impl_->geometry->mode; }
int Platform::screenWidth() const { return impl_->geometry->width; }
int Platform::screenHeight() const { return impl_->geometry->height; }

void Platform::setViewport(int x1, int y1, int x2, int y2, int borderColour) {
  impl_->step();
  impl_->raster.setViewport(x1, y1, x2, y2, borderColour);
}

void Platform::setWindow(float x1, float y1, float x2, float y2) {
  impl_->step();
  impl_->raster.setWindow(x1, y1, x2, y2);
}

void Platform::line(float x1, float y1, float x2, float y2, int colour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.line(x1, y1, x2, y2, colour);
}

void Platform::lineStep(float dx, float dy, int colour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.lineStep(dx, dy, colour);
}

void Platform::box(float x1, float y1, float x2, float y2, int colour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.box(x1, y1, x2, y2, colour);
}

void Platform::paint(float x, float y, int colour, int borderColour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.paint(x, y, colour, borderColour);
}

void Platform::paintTile(float x, float y, const ShadingTile& tile, int borderColour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.paintTile(x, y, tile, borderColour);
}

int Platform::pointColour(float x, float y) {
  impl_->step();
  if (impl_->geometry->mode == 0) return -1;
  return impl_->raster.pointColour(x, y);
}

void Platform::recolourViewport(const std::function<int(float x, float y, int colour)>& recolour) {
  impl_->step();
  if (impl_->geometry->mode != 0) impl_->raster.recolourViewport(recolour);
}

void Platform::getImage(float x1, float y1, float x2, float y2, std::span<std::uint16_t> image) {
  impl_->step();
  impl_->raster.getImage(x1, y1, x2, y2, image);
}

void Platform::putImageOr(float x, float y, std::span<const std::uint16_t> image) {
  impl_->step();
  impl_->raster.putImageOr(x, y, image);
}

// ---- Files --------------------------------------------------------------------

bool Platform::canOpen(const std::string& name) {
  impl_->step();
  return impl_->files.canOpen(name);
}

std::optional<std::string> Platform::readFile(const std::string& name) {
  impl_->step();
  return impl_->files.read(name);
}

Platform::DataFile Platform::readDataFile(const std::string& name, std::size_t maxBytes) {
  impl_->step();
  DataFileRead r = impl_->files.readData(name, maxBytes);
  DataFile f;
  f.bytes = std::move(r.bytes);
  f.missing = r.problem == DataFileProblem::missing;
  f.problem = dataFileProblemText(r.problem, maxBytes);
  return f;
}

void Platform::removeStaleTemporaries(std::initializer_list<std::string_view> names) {
  impl_->files.removeStaleTemporaries(names);
}

bool Platform::writeFileAtomic(const std::string& name, std::string_view bytes) {
  impl_->step();
  return impl_->files.writeAtomic(name, bytes);
}

bool Platform::saveBlock(const std::string& name, const void* data, std::size_t bytes) {
  impl_->step();
  const auto file = encodeMemoryBlock(data, bytes);
  return file && impl_->files.writeAtomic(name, *file);
}

bool Platform::loadBlock(const std::string& name, void* data, std::size_t maxBytes) {
  impl_->step();
  const auto file = impl_->files.read(name, kBlockHeaderBytes + kMaxBlockBytes);
  return file && decodeMemoryBlock(*file, data, maxBytes).has_value();
}

namespace {
bool isWholeBlock(const std::optional<std::string>& file, std::size_t bytes) {
  if (!file || file->size() != kBlockHeaderBytes + bytes) return false;
  return blockDataLength(*file) == std::optional<std::size_t>(bytes);
}
}  // namespace

bool Platform::loadWholeBlock(const std::string& name, void* data, std::size_t bytes) {
  impl_->step();
  const auto file = impl_->files.read(name, kBlockHeaderBytes + kMaxBlockBytes);
  if (!isWholeBlock(file, bytes)) return false;
  return decodeMemoryBlock(*file, data, bytes) == std::optional<std::size_t>(bytes);
}

bool Platform::holdsWholeBlock(const std::string& name, std::size_t bytes) {
  impl_->step();
  return isWholeBlock(impl_->files.read(name, kBlockHeaderBytes + kMaxBlockBytes), bytes);
}

// ---- Clock --------------------------------------------------------------------

void Platform::setTitle(const std::string& title) { impl_->backend->setTitle(title); }

std::string Platform::dateText() {
  impl_->step();
  return localDateText(impl_->backend->nowSeconds());
}

std::string Platform::timeText() {
  impl_->step();
  return localTimeText(impl_->backend->nowSeconds());
}

// ---- Printer ------------------------------------------------------------------

PrinterSink& Platform::printer() { return impl_->printer; }

void Platform::flushPrinter() { impl_->printer.flush(); }

const std::string& Platform::printerError() const { return impl_->printer.lastError(); }

PrintingTrouble Platform::takePrintingTrouble() {
  PrinterProblem p = impl_->printer.takeProblem();
  return PrintingTrouble{std::move(p.message), p.keptInDefaultFile};
}

}  // namespace quorix
