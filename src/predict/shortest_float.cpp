#include "predict/shortest_float.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quorix {

char* writeShortestFloat(char* p, float v) {
  if (std::signbit(v)) *p++ = '-';
  if (v == 0) {
    *p++ = '0';
    return p;
  }
  // {fmt}'s shortest-digit search (the one its own "{}" uses): the value is
  // significand * 10^exponent with the fewest digits that round-trip.
  const auto dec = fmt::detail::dragonbox::to_decimal(std::fabs(v));
  std::array<char, 12> digitBuf{};
  char* const digitsEnd = digitBuf.data() + digitBuf.size();
  char* d = digitsEnd;
  for (std::uint32_t sig = dec.significand; sig != 0; sig /= 10) *--d = static_cast<char>('0' + sig % 10);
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
      std::array<char, 24> whole{};
      char* const wholeEnd = whole.data() + whole.size();
      char* w = wholeEnd;
      for (auto x = static_cast<std::uint64_t>(std::fabs(v)); x != 0; x /= 10) *--w = static_cast<char>('0' + x % 10);
      p = std::copy(w, wholeEnd, p);
    } else if (e == 0) {
      p = std::copy(d, digitsEnd, p);
    } else if (-e < n) {
      const auto intDigits = static_cast<std::size_t>(n + e);
      p = std::copy(d, d + intDigits, p);
      *p++ = '.';
      p = std::copy(d + intDigits, digitsEnd, p);
    } else {
      *p++ = '0';
      *p++ = '.';
      p = std::fill_n(p, static_cast<std::size_t>(-e - n), '0');
      p = std::copy(d, digitsEnd, p);
    }
  } else {
    *p++ = d[0];
    if (count > 1) {
      *p++ = '.';
      p = std::copy(d + 1, digitsEnd, p);
    }
    *p++ = 'e';
    *p++ = sciExponent < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + absSci / 10);
    *p++ = static_cast<char>('0' + absSci % 10);
  }
  return p;
}

void appendShortestFloat(std::string& out, float v) {
  std::array<char, kMaxShortestFloat> buf{};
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
  return std::copy_n(slot.text.data(), slot.length, p);
}

}  // namespace quorix
