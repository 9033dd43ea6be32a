// The window backend on SDL's display-less video driver: SDL events in,
// classic inputs out, and the picture as it lands in the window surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/grid_index.hpp"
#include "platform/window/window_backend.hpp"

namespace quorix {
namespace {

// Each test gets its own backend; events pushed into SDL's queue come back through nextInput, and
// surfaceColour reads what was drawn.
class WindowOnDummyVideo : public testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the setenv below may invalidate the pointer from getenv.
    if (previous != nullptr) saved_ = previous, hadDriver_ = true;
    // SDL picks its video driver when video starts, so this must come before makeWindowBackend.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowBackendOptions options;
    options.initialScale = 1;
    options.softwareRenderer = true;
    backend_ = makeWindowBackend(options);
  }
  void TearDown() override {
    // The backend goes first, while the environment it was made in still holds.
    backend_.reset();
    // A variable that was unset is removed again, since an empty value would not be the same.
    if (hadDriver_) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1); else unsetenv("SDL_VIDEODRIVER");
  }

  static void pushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte of its text is not written, so the text stays
    // terminated even when cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }

  // The colour (0xRRGGBB) at a point of the window's surface.
  static std::uint32_t surfaceColour(int x, int y) {
    SDL_Window* window = nullptr;
    // SDL numbers windows from 1; the first id that exists is taken as the backend's window.
    for (Uint32 id = 1; id < 64 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
    // The marker has bits above the low 24, so no real colour can equal it.
    if (window == nullptr) return 0xDEADBEEF;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr || x >= s->w || y >= s->h) return 0xDEADBEEF;
    // Rows are pitch bytes apart, which can be more than width times pixel size.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + gridIndex(y, 0, s->pitch);
    Uint32 raw = 0;
    std::memcpy(&raw, row + toSize(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }

  std::unique_ptr<Backend> backend_;
  std::string saved_;
  bool hadDriver_ = false;
};

TEST_F(WindowOnDummyVideo, KeysAndTextBecomeClassicKeystrokesInOrder) {
  pushKey(SDLK_F3);
  pushKey(SDLK_w);  // the printable key itself gives nothing ...
  pushText("w1");   // ... its text does
  pushKey(SDLK_BACKSPACE);
  pushKey(SDLK_RETURN);
  const std::string expected[] = {std::string{'\0', char(61)}, "w", "1", "\b", "\r"};
  for (const std::string& key : expected) {
    const InputEvent e = backend_->nextInput(1000);
    ASSERT_EQ(e.kind, InputEvent::Kind::Key);
    EXPECT_EQ(e.key, key);
  }
  // Five events make five keys, as the w key gives none and the text two, so nothing may be left.
  EXPECT_EQ(backend_->nextInput(0).kind, InputEvent::Kind::None);
}

TEST_F(WindowOnDummyVideo, ClosingTheWindowOrQuittingGivesClose) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  EXPECT_EQ(backend_->nextInput(1000).kind, InputEvent::Kind::Close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(backend_->nextInput(1000).kind, InputEvent::Kind::Close);
}

TEST_F(WindowOnDummyVideo, An350LineScreenFillsThe43WindowTopToBottom) {
  std::vector<std::uint8_t> pixels(gridSize(350, 640));
  // 350 rows stretched over 480 put the colour change at 175 * 480 / 350 = 240; unstretched from
  // the top, window row 200 would already be colour 4.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) pixels[gridIndex(y, x, 640)] = y < 175 ? (x < 320 ? 1 : 14) : 4;
  ScreenView view;
  view.mode = 9;
  view.width = 640;
  view.height = 350;
  view.cellHeight = 14;
  view.pixels = pixels.data();
  view.palette[1] = 0x0000AA;
  view.palette[4] = 0xAA0000;
  view.palette[14] = 0xFFFF55;
  backend_->present(view);
  backend_->nextInput(0);  // draws what is still pending
  EXPECT_EQ(surfaceColour(5, 2), 0x0000AAu);
  EXPECT_EQ(surfaceColour(635, 2), 0xFFFF55u);
  EXPECT_EQ(surfaceColour(5, 200), 0x0000AAu);   // upper half: rows 0..239 of the window
  EXPECT_EQ(surfaceColour(5, 280), 0xAA0000u);
  EXPECT_EQ(surfaceColour(320, 477), 0xAA0000u);  // the last screen row reaches the window's bottom
}

}  // namespace
}  // namespace quorix
