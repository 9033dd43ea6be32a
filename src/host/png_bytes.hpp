#pragma once
// The PNG bytes of a cairo RGB24 image, written with libpng at its fastest
// deflate level: the pictures are large flat areas, which that level still
// packs well, at a fraction of the time of cairo's own writer.  libpng is
// loaded with the first picture, like cairo.
#include <cairo.h>

#include <string>

namespace quorix {

struct CairoLibrary;

// Empty with error set when libpng cannot be loaded or fails.
std::string rgbPngBytes(const CairoLibrary& cairo, cairo_surface_t* image, std::string& error);

}  // namespace quorix
