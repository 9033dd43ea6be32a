#pragma once
// The one-degree sea/land grid and the question the loss model asks of it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/grid_index.hpp"

namespace quorix {

// Sea or land at a ground reflection point: -1 sea, 0 land.  Longitude in
// degrees WEST-positive, latitude north-positive.  Non-const so that an
// implementation may load its grid on first use.
class SeaLandQuery {
 public:
  virtual ~SeaLandQuery() = default;
  virtual int seaMapQuery(float lonWest, float lat) = 0;
};

// The same answer everywhere (tests, and the batch tool's "sea"/"land").
class ConstantSeaLand : public SeaLandQuery {
 public:
  explicit ConstantSeaLand(bool sea) : flag_(sea ? -1 : 0) {}
  int seaMapQuery(float, float) override { return flag_; }

 private:
  int flag_;
};

inline constexpr int kSeaMapWordsPerRow = 26;
inline constexpr int kSeaMapRows = 181;
inline constexpr std::size_t kSeaMapBytes = 2 * gridSize(kSeaMapRows, kSeaMapWordsPerRow);  // 9,412

// 26 x 181 16-bit words, w fastest; column c (0..360, west-positive whole
// degrees) is bit c mod 15 of word c / 15 in row latitude + 90.
class SeaMap : public SeaLandQuery {
 public:
  SeaMap() = default;
  // The data of a saved memory block (header removed): exactly 9,412
  // bytes of little-endian words, or nothing.
  static std::optional<SeaMap> fromBlockData(std::span<const std::uint8_t> data);

  int seaMapQuery(float lonWest, float lat) override;
  bool isSea(int column, int row) const;
  void setSea(int column, int row, bool sea);
  // The 9,412 data bytes, little-endian words.
  std::array<std::uint8_t, kSeaMapBytes> blockData() const;

  // Grid cell of a point: column and row as the query rounds them.
  static int columnOf(float lonWest);
  static int rowOf(float lat);

 private:
  std::array<std::uint16_t, gridSize(kSeaMapRows, kSeaMapWordsPerRow)> words_{};
};

// The data part of a saved memory block file: byte FD, three 16-bit
// little-endian words (segment, offset, length), then length bytes.
// Nothing when the header is wrong or the file is shorter than it says.
std::optional<std::span<const std::uint8_t>> savedBlockData(std::span<const std::uint8_t> file);

// The grid of a SEA-MAP.DAT file's bytes; nothing unless the file is a saved
// block of exactly 9,412 data bytes.  Every reader of the file goes through here.
inline std::optional<SeaMap> seaMapFromFile(std::span<const std::uint8_t> file) {
  const auto data = savedBlockData(file);
  if (!data) return std::nullopt;
  return SeaMap::fromBlockData(*data);
}

}  // namespace quorix
