#include "platform/window/sdl_library.hpp"

#include <dlfcn.h>

namespace quorix {

namespace {

struct Loaded {
  SdlLibrary functions;
  std::string error;
  bool ok = false;
};

Loaded load() {
  Loaded l;
  // The run-time name of SDL 2 on every current system, then the
  // development link.
  void* handle = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) handle = ::dlopen("libSDL2.so", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    l.error = std::string("cannot load SDL2 (") + (why != nullptr ? why : "not found") + ")";
    return l;
  }
#define QUORIX_SDL_LOOKUP(name)                                                              \
  l.functions.name = reinterpret_cast<decltype(l.functions.name)>(::dlsym(handle, "SDL_" #name)); \
  if (l.functions.name == nullptr) {                                                       \
    l.error = "the SDL2 library has no SDL_" #name;                                        \
    return l;                                                                              \
  }
  QUORIX_SDL_FUNCTIONS(QUORIX_SDL_LOOKUP)
#undef QUORIX_SDL_LOOKUP
  l.ok = true;
  return l;
}

}  // namespace

const SdlLibrary* loadSdl(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace quorix
