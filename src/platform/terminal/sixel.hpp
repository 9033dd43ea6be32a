#pragma once
// Sixel images: real pixels on terminals that offer them.  Whether a
// terminal does is read from its answer to the Primary Device Attributes
// request (ESC [ c): attribute 4 is sixel graphics.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorix {

inline constexpr std::string_view kDeviceAttributesRequest = "\x1b[c";

// Where a complete answer (ESC [ ? n ; n ... c) starts and ends in `bytes`:
// `begin` and the length, or begin = npos when there is none yet.
struct DeviceAttributesReply {
  std::size_t begin = std::string_view::npos, length = 0;
  bool sixel = false;
};
DeviceAttributesReply findDeviceAttributesReply(std::string_view bytes);

// A palette-indexed image (colour numbers 0..15, `stride` bytes a row) as a
// sixel string, resampled by nearest pixel to outWidth x outHeight.
std::string encodeSixel(const std::uint8_t* pixels, int width, int height, int stride,
                        const std::uint32_t palette[16], int outWidth, int outHeight);

}  // namespace quorix
