#include "predict/shortest_float.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/grid_index.hpp"

namespace quorix {

namespace {

// Digit runs are moved in fixed blocks of this size (a single has at most
// 9 significant digits) and the pointer advanced by the run's length: a few
// wide moves instead of calls for a handful of bytes.
constexpr std::size_t kDigitBlock = 16;

// "00" to "99": digits are found two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The decimal digits of x written backwards ending at end; returns their start.
template <typename Unsigned>
char* digitsBefore(char* end, Unsigned x) {
  while (x >= 100) {
    const auto pair = static_cast<std::size_t>(x % 100) * 2;
    x /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (x >= 10) {
    const auto pair = static_cast<std::size_t>(x) * 2;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  } else {
    *--end = static_cast<char>('0' + x);
  }
  return end;
}

char* putDigits(char* p, const char* digits, std::size_t count) {
  std::memcpy(p, digits, kDigitBlock);
  return p + count;
}

}  // namespace

char* writeShortestFloat(char* p, float v) {
  if (std::signbit(v)) *p++ = '-';
  if (v == 0) {
    *p++ = '0';
    return p;
  }
  // {fmt}'s shortest-digit search (the one its own "{}" uses): the value is
  // significand * 10^exponent with the fewest digits that round-trip.
  const auto dec = fmt::detail::dragonbox::to_decimal(std::fabs(v));
  // The digits end at kDigitBlock so a block read from any of them stays
  // inside the buffer.
  std::array<char, 2 * kDigitBlock> digitBuf{};
  char* const digitsEnd = digitBuf.data() + kDigitBlock;
  char* const d = digitsBefore(digitsEnd, static_cast<std::uint32_t>(dec.significand));
  const int n = static_cast<int>(digitsEnd - d);
  const int e = dec.exponent;
  const int sciExponent = e + n - 1;
  const int absSci = sciExponent < 0 ? -sciExponent : sciExponent;
  // A single's decimal exponent lies within -45..38: always two digits.
  const int sciLength = n + (n > 1 ? 1 : 0) + 4;
  const int plainLength = e >= 0 ? n + e : (-e < n ? n + 1 : 2 - e);
  const auto count = static_cast<std::size_t>(n);
  if (plainLength <= sciLength) {
    if (e > 0) {
      // A whole number written plain shows its exact value, not the
      // shortest digits padded with zeros (123456792, not 123456790).  It
      // is below 10^15 here, as the exponent form is shorter beyond.
      std::array<char, 2 * kDigitBlock> whole{};
      char* const wholeEnd = whole.data() + kDigitBlock;
      const char* w = digitsBefore(wholeEnd, static_cast<std::uint64_t>(std::fabs(v)));
      p = putDigits(p, w, static_cast<std::size_t>(wholeEnd - w));
    } else if (e == 0) {
      p = putDigits(p, d, count);
    } else if (-e < n) {
      const std::size_t intDigits = toSize(n + e);  // -e < n
      p = putDigits(p, d, intDigits);
      *p++ = '.';
      p = putDigits(p, d + intDigits, count - intDigits);
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int z = -e - n; z > 0; --z) *p++ = '0';
      p = putDigits(p, d, count);
    }
  } else {
    *p++ = d[0];
    if (count > 1) {
      *p++ = '.';
      p = putDigits(p, d + 1, count - 1);
    }
    *p++ = 'e';
    *p++ = sciExponent < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + absSci / 10);
    *p++ = static_cast<char>('0' + absSci % 10);
  }
  return p;
}

void appendShortestFloat(std::string& out, float v) {
  std::array<char, kShortestFloatSpace> buf{};
  const char* end = writeShortestFloat(buf.data(), v);
  out.append(buf.data(), static_cast<std::size_t>(end - buf.data()));
}

char* FloatTextCache::write(char* p, float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  // Fibonacci hashing spreads nearby values over the slots.
  Slot& slot = slots_[(bits * 2654435769u) >> (32 - kSlotBits)];
  if (!slot.used || slot.bits != bits) {
    const char* end = writeShortestFloat(slot.text.data(), v);
    slot.length = static_cast<std::uint8_t>(end - slot.text.data());
    slot.bits = bits;
    slot.used = true;
  }
  // The whole slot is copied (one move of a fixed size); the bytes beyond
  // the text are overwritten by what follows.
  std::memcpy(p, slot.text.data(), kMaxShortestFloat);
  return p + slot.length;
}

}  // namespace quorix
