/*
 * Writes a picture of palette indices as a PNG file, with every way out closing the file and
 * freeing the libpng structures.
 */
#include "platform/headless/png_writer.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/grid_index.hpp"

namespace quorix {

std::string writeIndexedPng(const std::string& path, int width, int height, const std::uint8_t* indices,
                            const std::uint32_t palette[16]) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return "cannot write " + path + ": " + std::strerror(errno);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "cannot start the PNG writer";
  }
  // Built before setjmp so that a jump back does not skip its destructor.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  // With no error handlers given, libpng reports a failure by jumping back here, where setjmp then
  // returns non-zero. Every libpng call that writes must come after this line.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return "writing " + path + " failed";
  }
  png_init_io(png, f);
  // Screenshots are test and check artefacts: quick to write matters more
  // than the last bytes of size.
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    // Palette entries hold red, green and blue from bit 16 down, and each cast keeps the low byte:
    // 0xAA5500 gives 0xAA, 0x55 and 0x00.
    colours[i].red = static_cast<png_byte>(palette[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette[i]);
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // The rows point into the caller's pixels, so nothing is copied.
  for (int y = 0; y < height; ++y) rows[toSize(y)] = const_cast<png_bytep>(indices + gridIndex(y, 0, width));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (std::fclose(f) != 0) return "writing " + path + " failed";
  return {};
}

}  // namespace quorix
