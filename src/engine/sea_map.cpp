#include "engine/sea_map.hpp"

#include <algorithm>
#include <cmath>

namespace quorix {

namespace {
// Bit values 1, 2, 4, ..., 16384 of columns c mod 15.
constexpr std::array<std::uint16_t, 15> kBitValue = {1,   2,   4,    8,    16,   32,   64,  128,
                                                     256, 512, 1024, 2048, 4096, 8192, 16384};

// Round to the nearest integer, halves to even, as the classic runtime.
long roundToInt(float x) { return std::lrint(static_cast<double>(x)); }
}  // namespace

std::optional<SeaMap> SeaMap::fromBlockData(std::span<const std::uint8_t> data) {
  if (data.size() != kSeaMapBytes) return std::nullopt;
  SeaMap m;
  for (std::size_t i = 0; i < m.words_.size(); ++i) {
    m.words_[i] = static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return m;
}

std::array<std::uint8_t, kSeaMapBytes> SeaMap::blockData() const {
  std::array<std::uint8_t, kSeaMapBytes> out{};
  for (std::size_t i = 0; i < words_.size(); ++i) {
    out[2 * i] = static_cast<std::uint8_t>(words_[i] & 0xFF);
    out[2 * i + 1] = static_cast<std::uint8_t>(words_[i] >> 8);
  }
  return out;
}

int SeaMap::columnOf(float lonWest) {
  long c = roundToInt(lonWest);
  if (c < 0) {
    c += 360;
  } else if (c > 360) {
    c -= 360;
  }
  // Callers pass 0..360; anything beyond one turn is brought into the table
  // rather than read outside it.
  if (c < 0 || c > 360) c = ((c % 360) + 360) % 360;
  return static_cast<int>(c);
}

int SeaMap::rowOf(float lat) {
  const long y = roundToInt(lat + 90.0f);
  return static_cast<int>(std::clamp<long>(y, 0, kSeaMapRows - 1));
}

bool SeaMap::isSea(int column, int row) const {
  const std::size_t w = gridIndex(row, column / 15, kSeaMapWordsPerRow);
  return (words_.at(w) & kBitValue[static_cast<std::size_t>(column % 15)]) != 0;
}

void SeaMap::setSea(int column, int row, bool sea) {
  const std::size_t w = gridIndex(row, column / 15, kSeaMapWordsPerRow);
  const std::uint16_t bit = kBitValue[static_cast<std::size_t>(column % 15)];
  words_.at(w) = static_cast<std::uint16_t>(sea ? (words_.at(w) | bit) : (words_.at(w) & ~bit));
}

int SeaMap::seaMapQuery(float lonWest, float lat) {
  return isSea(columnOf(lonWest), rowOf(lat)) ? -1 : 0;
}

std::optional<std::span<const std::uint8_t>> savedBlockData(std::span<const std::uint8_t> file) {
  if (file.size() < 7 || file[0] != 0xFD) return std::nullopt;
  const std::size_t length = static_cast<std::size_t>(file[5] | (file[6] << 8));
  if (file.size() < 7 + length) return std::nullopt;
  return file.subspan(7, length);
}

}  // namespace quorix
