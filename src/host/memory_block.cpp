#include "host/memory_block.hpp"

#include <algorithm>
#include <cstring>

namespace quorix {

std::optional<std::string> encodeMemoryBlock(const void* data, std::size_t bytes) {
  if (bytes > kMaxBlockBytes) return std::nullopt;
  std::string file(kBlockHeaderBytes + bytes, '\0');
  file[0] = static_cast<char>(0xFD);
  file[5] = static_cast<char>(bytes & 0xFF);
  file[6] = static_cast<char>((bytes >> 8) & 0xFF);
  if (bytes > 0) std::memcpy(file.data() + kBlockHeaderBytes, data, bytes);
  return file;
}

std::optional<std::size_t> blockDataLength(std::string_view file) {
  if (file.size() < kBlockHeaderBytes || static_cast<unsigned char>(file[0]) != 0xFD) return std::nullopt;
  return static_cast<unsigned char>(file[5]) | (static_cast<std::size_t>(static_cast<unsigned char>(file[6])) << 8);
}

std::optional<std::size_t> decodeMemoryBlock(std::string_view file, void* out, std::size_t maxBytes) {
  const std::optional<std::size_t> header = blockDataLength(file);
  if (!header) return std::nullopt;
  const std::size_t length = *header;
  if (file.size() - kBlockHeaderBytes < length) return std::nullopt;
  const std::size_t n = std::min(length, maxBytes);
  if (n > 0) std::memcpy(out, file.data() + kBlockHeaderBytes, n);
  return n;
}

}  // namespace quorix
