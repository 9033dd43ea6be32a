#pragma once
// Whole numbers as decimal text, the pieces the result-number writers
// share: powers of ten, the count of digits found without a branch, and
// digit pairs made as text words that are stored at once.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorix {

inline constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> t{};
  std::uint64_t p = 1;
  for (std::uint64_t& x : t) {
    x = p;
    p *= 10;
  }
  return t;
}();

inline std::uint64_t powerOfTen(int n) { return kPowersOfTen[static_cast<std::size_t>(n)]; }

// The writers use it for values that vary too much for a branch on their
// size to be guessed well.
inline int decimalDigits(std::uint64_t n) {
  // log10(2) is about 1233 / 4096: the digits of the bit length's power of
  // two, one more when n reaches the next power of ten.
  const int bits = 64 - std::countl_zero(n | 1);
  const int estimate = (bits * 1233) >> 12;
  return estimate + ((n | 1) >= kPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The two digits of pair (below 100) as a text word: the lowest byte is
// the first character (storeText writes them so in either byte order).
inline std::uint64_t digitPair(std::uint64_t pair) {
  const auto i = static_cast<std::size_t>(pair) * 2;
  return static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[i])) |
         static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[i + 1])) << 8;
}

// n (below 10^4) as the text word of its `digits` digits (decimalDigits(n)).
inline std::uint64_t belowTenThousandText(std::uint64_t n, int digits) {
  return (digitPair(n / 100) | digitPair(n % 100) << 16) >> (32 - 8 * digits);
}

// A text word's first `bytes` characters at `at`, lowest byte first,
// stored at once.
inline void storeText(char* at, std::uint64_t text, std::size_t bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &text, bytes);
  } else {
    for (std::size_t i = 0; i < bytes; ++i) at[i] = static_cast<char>(text >> (8 * i));
  }
}

}  // namespace quorix
