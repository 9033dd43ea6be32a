#include "platform/window/sdl_library.hpp"

#include "host/shared_library.hpp"

namespace quorix {

namespace {

LoadedFunctions<SdlLibrary> load() {
  LoadedFunctions<SdlLibrary> loaded;
  // The run-time name of SDL 2 on every current system, then the
  // development link.
  SharedLibrary sdl({"libSDL2-2.0.so.0", "libSDL2.so"}, "SDL2");
#define QUORIX_SDL_LOOKUP(name) sdl.find(loaded.functions.name, "SDL_" #name);
  QUORIX_SDL_FUNCTIONS(QUORIX_SDL_LOOKUP)
#undef QUORIX_SDL_LOOKUP
  loaded.error = sdl.error();
  return loaded;
}

}  // namespace

const SdlLibrary* loadSdl(std::string& error) {
  static const LoadedFunctions<SdlLibrary> loaded = load();
  return loaded.orError(error);
}

}  // namespace quorix
