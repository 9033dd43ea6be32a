#include "platform/cairo_library.hpp"

#include <dlfcn.h>

namespace quorix {

namespace {

struct Loaded {
  CairoLibrary functions;
  std::string error;
  bool ok = false;
};

Loaded load() {
  Loaded l;
  void* handle = ::dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) handle = ::dlopen("libcairo.so", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    l.error = std::string("cannot load cairo (") + (why != nullptr ? why : "not found") + ")";
    return l;
  }
#define QUORIX_CAIRO_LOOKUP(name)                                                                     \
  l.functions.name = reinterpret_cast<decltype(l.functions.name)>(::dlsym(handle, "cairo_" #name));  \
  if (l.functions.name == nullptr) {                                                                \
    l.error = "the cairo library has no cairo_" #name;                                              \
    return l;                                                                                       \
  }
  QUORIX_CAIRO_FUNCTIONS(QUORIX_CAIRO_LOOKUP)
#undef QUORIX_CAIRO_LOOKUP
  l.ok = true;
  return l;
}

}  // namespace

const CairoLibrary* loadCairo(std::string& error) {
  static const Loaded loaded = load();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace quorix
