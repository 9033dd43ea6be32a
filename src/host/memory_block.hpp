#pragma once
// The saved memory block file: byte FD, three 16-bit little-endian words
// (segment, offset, length in bytes), then the data.  We write segment and
// offset as 0: loading never uses them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

inline constexpr std::size_t kBlockHeaderBytes = 7;
inline constexpr std::size_t kMaxBlockBytes = 65535;

// Nullopt when the data are longer than the 16-bit length word can say.
std::optional<std::string> encodeMemoryBlock(const void* data, std::size_t bytes);

// Copies up to maxBytes of the block's data into `out` and returns the
// number of bytes copied; nullopt when the file is not a memory block (no FD
// byte, short header) or holds fewer data bytes than its length word says.
// The length word of a memory block file; nullopt when it is none.
std::optional<std::size_t> blockDataLength(std::string_view file);

std::optional<std::size_t> decodeMemoryBlock(std::string_view file, void* out, std::size_t maxBytes);

}  // namespace quorix
