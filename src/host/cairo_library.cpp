#include "host/cairo_library.hpp"

#include <atomic>

#include "host/shared_library.hpp"

namespace quorix {

namespace {

std::atomic<bool> loadedOnce{false};

LoadedFunctions<CairoLibrary> load() {
  LoadedFunctions<CairoLibrary> loaded;
  SharedLibrary cairo({"libcairo.so.2", "libcairo.so"}, "cairo");
#define QUORIX_CAIRO_LOOKUP(name) cairo.find(loaded.functions.name, "cairo_" #name);
  QUORIX_CAIRO_FUNCTIONS(QUORIX_CAIRO_LOOKUP)
#undef QUORIX_CAIRO_LOOKUP
  loaded.error = cairo.error();
  loadedOnce = loaded.error.empty();
  return loaded;
}

}  // namespace

const CairoLibrary* loadCairo(std::string& error) {
  static const LoadedFunctions<CairoLibrary> loaded = load();
  return loaded.orError(error);
}

bool cairoLoaded() { return loadedOnce; }

}  // namespace quorix
