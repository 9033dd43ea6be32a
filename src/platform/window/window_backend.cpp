#include "platform/window/window_backend.hpp"


#include <chrono>
#include <cstdlib>
#include <deque>

#include "platform/window/sdl_library.hpp"
#include "platform/window/window_frame.hpp"
#include "platform/window/window_keys.hpp"
#include "platform/window/window_layout.hpp"

namespace quorix {

namespace {

constexpr std::uint32_t kMinFrameGapMs = 15;  // present() redraws at most this often

// SDL's functions; the library is loaded by the first call.
const SdlLibrary& sdl() {
  std::string error;
  const SdlLibrary* library = loadSdl(error);
  if (library == nullptr) throw ProgramExit(1, "Cannot open a window: " + error);
  return *library;
}

std::string sdlError(const char* what) { return std::string(what) + ": " + sdl().GetError(); }

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const WindowBackendOptions& options) {
    sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C stays the terminal's
    sdl().SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) throw ProgramExit(1, sdlError("Cannot open a window"));
    initialised_ = true;

    int scale = options.initialScale;
    if (scale <= 0) {
      SDL_Rect usable{0, 0, 1024, 768};
      if (sdl().GetDisplayUsableBounds(0, &usable) != 0) sdl().GetDisplayBounds(0, &usable);
      // Leave room for the window frame and panels.
      scale = fittingScale(640, usable.w - 16, usable.h - 64);
    }
    const WindowRect base = pictureSize(640);
    window_ = sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               base.w * scale, base.h * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) fail("Cannot open a window");
    if (!options.softwareRenderer) {
      renderer_ = sdl().CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) renderer_ = sdl().CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) fail("Cannot draw in the window");
    sdl().StartTextInput();
    epoch_ = sdl().GetTicks64();
  }

  ~WindowBackend() override { release(); }

  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  std::string name() const override { return "window"; }

  bool supportsMode(int mode) const override {
    switch (mode) {
      case 0: case 2: case 3: case 9: case 10: case 11: case 12: return true;
      default: return false;
    }
  }

  void present(const ScreenView& view) override {
    takeSnapshot(view, incoming_);
    if (!(incoming_ == frame_)) {
      std::swap(incoming_, frame_);
      frameChanged_ = true;
    }
    pumpEvents(0);
    if (frameChanged_ && sdl().GetTicks64() - lastDraw_ >= kMinFrameGapMs) draw();
  }

  InputEvent nextInput(int timeoutMs) override {
    if (frameChanged_) draw();
    const std::uint64_t deadline = sdl().GetTicks64() + static_cast<std::uint64_t>(std::max(0, timeoutMs));
    for (;;) {
      if (!pending_.empty()) {
        InputEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      const std::uint64_t now = sdl().GetTicks64();
      redrawIfBlinkChanged(now);
      if (now >= deadline) {
        pumpEvents(0);
        if (pending_.empty()) return {};
        continue;
      }
      int wait = static_cast<int>(deadline - now);
      if (blinks()) wait = std::min(wait, millisecondsToNextBlink(now - epoch_) + 1);
      pumpEvents(wait);
    }
  }

  double nowSeconds() override {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

  void setTitle(const std::string& title) override {
    if (window_ != nullptr) sdl().SetWindowTitle(window_, title.c_str());
  }

 private:
  void release() {
    if (stretched_ != nullptr) sdl().DestroyTexture(stretched_);
    if (screen_ != nullptr) sdl().DestroyTexture(screen_);
    if (renderer_ != nullptr) sdl().DestroyRenderer(renderer_);
    if (window_ != nullptr) sdl().DestroyWindow(window_);
    if (initialised_) {
      sdl().QuitSubSystem(SDL_INIT_VIDEO);
      // Last one out shuts SDL down whole (its D-Bus connection included).
      if (sdl().WasInit(0) == 0) sdl().Quit();
    }
    stretched_ = screen_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    initialised_ = false;
  }

  // A constructor that throws runs no destructor: let go of SDL here.
  [[noreturn]] void fail(const char* what) {
    const std::string message = sdlError(what);
    release();
    throw ProgramExit(1, message);
  }

  bool blinks() const { return frame_.cursorVisible || !frame_.blinking.empty(); }

  void redrawIfBlinkChanged(std::uint64_t now) {
    if (!blinks()) return;
    const BlinkPhase phase = blinkPhaseAt(now - epoch_);
    if (phase.charactersShown != shownPhase_.charactersShown || phase.cursorShown != shownPhase_.cursorShown) {
      draw();
    }
  }

  // Handle window events; waits up to waitMs for the first one.
  void pumpEvents(int waitMs) {
    SDL_Event event;
    bool got = waitMs > 0 ? sdl().WaitEventTimeout(&event, waitMs) != 0 : sdl().PollEvent(&event) != 0;
    while (got) {
      handle(event);
      got = sdl().PollEvent(&event) != 0;
    }
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        pending_.push_back({InputEvent::Kind::Close, {}});
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          pending_.push_back({InputEvent::Kind::Close, {}});
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
          frameChanged_ = true;
        }
        break;
      case SDL_KEYDOWN: {
        const std::string key = classicKeyText(event.key.keysym.sym, event.key.keysym.mod);
        if (!key.empty()) pending_.push_back({InputEvent::Kind::Key, key});
        break;
      }
      case SDL_TEXTINPUT:
        for (char c : classicTypedText(event.text.text)) pending_.push_back({InputEvent::Kind::Key, std::string(1, c)});
        break;
      default:
        break;
    }
  }

  bool ensureTexture(SDL_Texture*& texture, int& w, int& h, int wantW, int wantH, int access) {
    if (texture != nullptr && w == wantW && h == wantH) return true;
    if (texture != nullptr) sdl().DestroyTexture(texture);
    texture = sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, wantW, wantH);
    w = wantW;
    h = wantH;
    return texture != nullptr;
  }

  void draw() {
    frameChanged_ = false;
    lastDraw_ = sdl().GetTicks64();
    shownPhase_ = blinkPhaseAt(lastDraw_ - epoch_);
    sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl().RenderClear(renderer_);
    if (frame_.width > 0 && frame_.height > 0 &&
        ensureTexture(screen_, screenW_, screenH_, frame_.width, frame_.height, SDL_TEXTUREACCESS_STREAMING)) {
      void* pixels = nullptr;
      int pitch = 0;
      if (sdl().LockTexture(screen_, nullptr, &pixels, &pitch) == 0) {
        composeFrame(frame_, shownPhase_, static_cast<std::uint32_t*>(pixels), pitch / 4);
        sdl().UnlockTexture(screen_);
      }
      int outW = 0, outH = 0;
      sdl().GetRendererOutputSize(renderer_, &outW, &outH);
      const WindowLayout layout = layoutScreen(frame_.width, frame_.height, outW, outH);
      const SDL_Rect dest{layout.picture.x, layout.picture.y, layout.picture.w, layout.picture.h};
      sdl().SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
      bool done = false;
      if (layout.needsSmoothing &&
          ensureTexture(stretched_, stretchedW_, stretchedH_, frame_.width * layout.stretchX,
                        frame_.height * layout.stretchY, SDL_TEXTUREACCESS_TARGET)) {
        // Whole-factor enlargement first, then a slight smooth shrink to
        // 4:3: every emulated pixel keeps nearly the same height.
        sdl().SetTextureScaleMode(stretched_, SDL_ScaleModeLinear);
        if (sdl().SetRenderTarget(renderer_, stretched_) == 0) {
          sdl().RenderCopy(renderer_, screen_, nullptr, nullptr);
          sdl().SetRenderTarget(renderer_, nullptr);
          sdl().RenderCopy(renderer_, stretched_, nullptr, &dest);
          done = true;
        }
      }
      if (!done) sdl().RenderCopy(renderer_, screen_, nullptr, &dest);
    }
    sdl().RenderPresent(renderer_);
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* stretched_ = nullptr;
  int screenW_ = 0, screenH_ = 0, stretchedW_ = 0, stretchedH_ = 0;
  bool initialised_ = false;
  FrameSnapshot frame_, incoming_;
  bool frameChanged_ = true;
  BlinkPhase shownPhase_;
  std::uint64_t epoch_ = 0, lastDraw_ = 0;
  std::deque<InputEvent> pending_;
};

}  // namespace

bool windowDisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  std::string error;
  if (loadSdl(error) == nullptr) return false;
  sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  sdl().QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Backend> makeWindowBackend(const WindowBackendOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace quorix
