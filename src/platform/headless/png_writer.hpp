#pragma once
// PNG files of palette-indexed pictures (through libpng).
#include <cstdint>
#include <string>

namespace quorix {

// 8-bit palette PNG of width x height indices 0..15; empty text on
// success, else what went wrong.
std::string writeIndexedPng(const std::string& path, int width, int height, const std::uint8_t* indices,
                            const std::uint32_t palette[16]);

}  // namespace quorix
