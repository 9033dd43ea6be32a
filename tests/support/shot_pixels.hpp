#pragma once
// The pixels of a headless screenshot (PNG), read with libpng, and the VGA
// map viewport's part of them, for session tests that compare what the map
// shows.  The test links PNG::PNG.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quorix::test {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    return static_cast<std::uint32_t>(rgb[i]) << 16 | static_cast<std::uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

inline Picture readPicture(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture p;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return {};
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  return p;
}

// The VGA map viewport: pixel columns 200..600, rows 79..459.
struct Viewport {
  int x1 = 200, x2 = 600, y1 = 479 - 400, y2 = 479 - 20;
};

inline std::vector<std::uint32_t> viewportPixels(const Picture& p, Viewport v = {}) {
  std::vector<std::uint32_t> px;
  for (int y = v.y1; y <= v.y2 && y < p.height; ++y)
    for (int x = v.x1; x <= v.x2 && x < p.width; ++x) px.push_back(p.at(x, y));
  return px;
}

inline std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace quorix::test
