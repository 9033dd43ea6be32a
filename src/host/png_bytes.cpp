#include "host/png_bytes.hpp"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

#include "host/cairo_library.hpp"
#include "host/shared_library.hpp"

namespace quorix {

namespace {

#define QUORIX_PNG_FUNCTIONS(X)                                                                                  \
  X(create_write_struct)                                                                                         \
  X(create_info_struct)                                                                                          \
  X(destroy_write_struct) X(set_longjmp_fn) X(set_write_fn) X(get_io_ptr) X(set_compression_level) X(set_filter) \
      X(set_IHDR) X(write_info) X(set_bgr) X(set_filler) X(write_image) X(write_end)

struct PngLibrary {
// The argument is a name (pasted and declared), not an expression to parenthesise.
#define QUORIX_PNG_POINTER(name) decltype(&::png_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  QUORIX_PNG_FUNCTIONS(QUORIX_PNG_POINTER)
#undef QUORIX_PNG_POINTER
};

LoadedFunctions<PngLibrary> load() {
  LoadedFunctions<PngLibrary> loaded;
  // The library the headers are of (PNG_LIBPNG_VER_STRING is checked at run time).
  SharedLibrary png({"libpng16.so.16", "libpng16.so"}, "libpng");
#define QUORIX_PNG_LOOKUP(name) png.find(loaded.functions.name, "png_" #name);
  QUORIX_PNG_FUNCTIONS(QUORIX_PNG_LOOKUP)
#undef QUORIX_PNG_LOOKUP
  loaded.error = png.error();
  return loaded;
}

const PngLibrary* loadPng(std::string& error) {
  static const LoadedFunctions<PngLibrary> loaded = load();
  return loaded.orError(error);
}

// Called only while a PNG is written, so libpng is loaded.
void appendData(png_structp png, png_bytep data, png_size_t length) {
  std::string unused;
  static_cast<std::string*>(loadPng(unused)->get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void noFlush(png_structp) {}

}  // namespace

std::string rgbPngBytes(const CairoLibrary& cairo, cairo_surface_t* image, std::string& error) {
  const PngLibrary* library = loadPng(error);
  if (library == nullptr) return {};
  const PngLibrary& p = *library;
  cairo.surface_flush(image);
  const int width = cairo.image_surface_get_width(image);
  const int height = cairo.image_surface_get_height(image);
  const int stride = cairo.image_surface_get_stride(image);
  unsigned char* data = cairo.image_surface_get_data(image);
  std::string bytes;
  png_structp png = p.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? p.create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    p.destroy_write_struct(&png, &info);
    error = "libpng cannot start a picture";
    return {};
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // png_jmpbuf, through the loaded function.
  if (setjmp(*p.set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    p.destroy_write_struct(&png, &info);
    error = "libpng cannot write the picture";
    return {};
  }
  p.set_write_fn(png, &bytes, appendData, noFlush);
  p.set_compression_level(png, Z_BEST_SPEED);
  p.set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  p.set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
             PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  p.write_info(png, info);
  // Cairo keeps a pixel as a native 32-bit word 0x00RRGGBB: on a
  // little-endian machine the bytes B, G, R and an unused one.
  p.set_bgr(png);
  p.set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < height; ++y) rows[static_cast<std::size_t>(y)] = data + static_cast<std::ptrdiff_t>(y) * stride;
  p.write_image(png, rows.data());
  p.write_end(png, nullptr);
  p.destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace quorix
