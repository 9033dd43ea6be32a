#pragma once
// The PNG bytes of a cairo RGB24 image, written with libpng at its fastest
// deflate level: the pictures are large flat areas, which that level still
// packs well, at a fraction of the time of cairo's own writer.
#include <cairo.h>

#include <string>

namespace quorix {

// Empty when libpng fails.
std::string rgbPngBytes(cairo_surface_t* image);

}  // namespace quorix
