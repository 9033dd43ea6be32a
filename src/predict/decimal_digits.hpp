#pragma once
// The count of decimal digits of a whole number, found without a branch:
// the writers of result numbers use it for values that vary too much for
// a branch on their size to be guessed well.
#include <array>
#include <bit>
#include <cstdint>

namespace quorix {

inline int decimalDigits(std::uint64_t n) {
  static constexpr std::array<std::uint64_t, 20> kPowers = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t p = 1;
    for (std::uint64_t& x : t) {
      x = p;
      p *= 10;
    }
    return t;
  }();
  // log10(2) is about 1233 / 4096: the digits of the bit length's power of
  // two, one more when n reaches the next power of ten.
  const int bits = 64 - std::countl_zero(n | 1);
  const int estimate = (bits * 1233) >> 12;
  return estimate + ((n | 1) >= kPowers[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

}  // namespace quorix
