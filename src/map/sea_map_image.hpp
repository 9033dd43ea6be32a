#pragma once
// The sea/land grid sampled from the painted map.  One bit per whole
// degree: column c = 0..360 (west-positive longitude; 0 and 360 are the
// same meridian but stored apart) is bit c mod 15 of word c / 15 of row
// y = latitude + 90; a set bit is sea.  26 x 181 words, the word index
// fastest, 9,412 bytes in a saved memory block.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/data_file_names.hpp"
#include "core/grid_index.hpp"

namespace quorix {

inline constexpr int kSeaMapWords = 26;
inline constexpr int kSeaMapRows = 181;
inline constexpr int kSeaMapBytes = kSeaMapWords * kSeaMapRows * 2;  // 9,412

class SeaMapImage {
 public:
  void set(int column, int row);
  bool isSea(int column, int row) const;
  const std::uint16_t* data() const { return words_.data(); }
  std::uint16_t* data() { return words_.data(); }

 private:
  std::array<std::uint16_t, gridSize(kSeaMapRows, kSeaMapWords)> words_{};
};

}  // namespace quorix
