#pragma once
// SDL2, loaded only when the window backend is used: the program does not
// link it, so a headless or terminal start does not load SDL and the 50-odd
// libraries it pulls in.  The functions the backend calls are looked up by
// name once; SDL's headers still give their types and constants.
#include <SDL.h>

#include <string>

namespace quorix {

#define QUORIX_SDL_FUNCTIONS(X)                                                                                    \
  X(CreateRenderer)                                                                                                \
  X(CreateTexture) X(CreateWindow) X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow) X(GetDisplayBounds)       \
      X(GetDisplayUsableBounds) X(GetError) X(GetRendererOutputSize) X(GetTicks64) X(InitSubSystem) X(LockTexture) \
          X(PollEvent) X(Quit) X(QuitSubSystem) X(RenderClear) X(RenderCopy) X(RenderPresent) X(SetHint)           \
              X(SetRenderDrawColor) X(SetRenderTarget) X(SetTextureScaleMode) X(SetWindowTitle) X(StartTextInput)  \
                  X(UnlockTexture) X(WaitEventTimeout) X(WasInit)

struct SdlLibrary {
// The argument is a name (pasted and declared), not an expression to parenthesise.
#define QUORIX_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  QUORIX_SDL_FUNCTIONS(QUORIX_SDL_POINTER)
#undef QUORIX_SDL_POINTER
};

// SDL2's functions, loaded on the first call (and kept for the run); nullptr
// with error set when the library or one of its functions cannot be found.
const SdlLibrary* loadSdl(std::string& error);

}  // namespace quorix
