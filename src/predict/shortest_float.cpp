#include "predict/shortest_float.hpp"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace quorix {

namespace {

// The digits of d, most significant first; returns their count.
int digitsOf(std::uint32_t d, std::array<char, 12>& digits) {
  std::array<char, 12> reversed{};
  int n = 0;
  do {
    reversed[static_cast<std::size_t>(n++)] = static_cast<char>('0' + d % 10);
    d /= 10;
  } while (d != 0);
  for (int i = 0; i < n; ++i) digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(n - 1 - i)];
  return n;
}

}  // namespace

void appendShortestFloat(std::string& out, float v) {
  if (std::signbit(v)) out += '-';
  if (v == 0) {
    out += '0';
    return;
  }
  // {fmt}'s shortest-digit search (the one its own "{}" uses): the value is
  // significand * 10^exponent with the fewest digits that round-trip.
  const auto dec = fmt::detail::dragonbox::to_decimal(std::fabs(v));
  std::array<char, 12> digits{};
  const int n = digitsOf(dec.significand, digits);
  const int e = dec.exponent;
  const int sciExponent = e + n - 1;
  const int absSci = sciExponent < 0 ? -sciExponent : sciExponent;
  // A single's decimal exponent lies within -45..38: always two digits.
  const int sciLength = n + (n > 1 ? 1 : 0) + 4;
  int plainLength = 0;
  if (e >= 0) {
    plainLength = n + e;
  } else if (-e < n) {
    plainLength = n + 1;
  } else {
    plainLength = 2 - e;
  }
  const char* d = digits.data();
  const auto count = static_cast<std::size_t>(n);
  if (plainLength <= sciLength) {
    if (e > 0) {
      // A whole number written plain shows its exact value, not the
      // shortest digits padded with zeros (123456792, not 123456790).  It
      // is below 10^15 here, as the exponent form is shorter beyond.
      const auto whole = static_cast<std::uint64_t>(std::fabs(v));
      std::array<char, 24> text{};
      std::size_t len = 0;
      for (std::uint64_t w = whole; w != 0; w /= 10) text[len++] = static_cast<char>('0' + w % 10);
      while (len > 0) out += text[--len];
    } else if (e == 0) {
      out.append(d, count);
    } else if (-e < n) {
      const auto whole = static_cast<std::size_t>(n + e);
      out.append(d, whole);
      out += '.';
      out.append(d + whole, count - whole);
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-e - n), '0');
      out.append(d, count);
    }
    return;
  }
  out += d[0];
  if (n > 1) {
    out += '.';
    out.append(d + 1, count - 1);
  }
  out += sciExponent < 0 ? "e-" : "e+";
  out += static_cast<char>('0' + absSci / 10);
  out += static_cast<char>('0' + absSci % 10);
}

}  // namespace quorix
