#include "predict/fixed_decimals.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "predict/decimal_digits.hpp"

namespace quorix {

namespace {
constexpr double kScale[] = {1.0, 10.0, 100.0};
// Away from a tie the scaled product rounds to the integer the exact
// decimal rounding gives: its error stays far below the margin while
// |v| < 1e9.  Ties are left to std::to_chars itself.
constexpr double kTieMargin = 1e-6;
constexpr double kLargest = 1e9;
}  // namespace

bool fitsFixedSmall(double v) { return std::isfinite(v) && std::fabs(v) < kLargest; }

namespace {

// n hundredths, tenths or units (Decimals 2, 1, 0) as their text: for a
// whole part below 10^4 made in one word, without a branch on the value
// (the values of a table vary too much for one to be guessed well).
template <int Decimals>
[[gnu::always_inline]] inline char* putScaled(char* at, std::uint64_t n) {
  constexpr std::uint64_t kUnit = Decimals == 0 ? 1 : Decimals == 1 ? 10 : 100;
  const std::uint64_t whole = n / kUnit;
  if (whole >= 10000) {
    at = std::to_chars(at, at + kMaxFixedSmallText, whole).ptr;
    if constexpr (Decimals == 0) return at;
    *at++ = '.';
    if constexpr (Decimals == 1) {
      *at++ = static_cast<char>('0' + n % 10);
    } else {
      storeText(at, digitPair(n % 100), 2);
      at += 2;
    }
    return at;
  }
  const int digits = decimalDigits(whole);
  const auto shift = static_cast<unsigned>(8 * digits);
  std::uint64_t text = belowTenThousandText(whole, digits);
  if constexpr (Decimals == 0) {
    storeText(at, text, 4);
    return at + digits;
  }
  text |= std::uint64_t{'.'} << shift;
  if constexpr (Decimals == 1) {
    text |= (std::uint64_t{'0'} + n % 10) << (shift + 8);
  } else {
    text |= digitPair(n % 100) << (shift + 8);
  }
  storeText(at, text, 8);
  return at + digits + 1 + Decimals;
}

}  // namespace

char* writeFixedSmall(char* at, double v, int decimals) {
  const double scaled = std::fabs(v) * kScale[decimals];
  auto n = static_cast<unsigned long long>(scaled);  // below 1e11: exact
  const double fraction = scaled - static_cast<double>(n);
  if (std::fabs(fraction - 0.5) <= kTieMargin)
    return std::to_chars(at, at + kMaxFixedSmallText, v, std::chars_format::fixed, decimals).ptr;
  n += fraction > 0.5 ? 1 : 0;
  *at = '-';  // as to_chars: -0.04 is "-0.0"
  at += std::signbit(v) ? 1 : 0;
  switch (decimals) {
    case 0: return putScaled<0>(at, n);
    case 1: return putScaled<1>(at, n);
    default: return putScaled<2>(at, n);
  }
}

namespace {

template <int Decimals>
char* writeFixedListOf(char* at, const double* values, std::size_t count) {
  // The rounding of every value first, then the texts: the values' work
  // does not wait on one another's, only the texts on the place to write.
  constexpr double kScaleOf = kScale[Decimals];
  constexpr std::size_t kBlock = 16;
  for (std::size_t from = 0; from < count; from += kBlock) {
    const std::size_t n = std::min(kBlock, count - from);
    std::array<std::int64_t, kBlock> units{};
    std::array<bool, kBlock> plain{};
    for (std::size_t i = 0; i < n; ++i) {
      const double scaled = std::fabs(values[from + i]) * kScaleOf;
      const bool small = scaled < kLargest;  // also false for a NaN
      // Adding and taking away 2^52 leaves the nearest whole number (one
      // rounding, no conversion and back); a tie is left to writeFixedSmall.
      const double s = small ? scaled : 0.0;
      const double nearest = (s + 0x1p52) - 0x1p52;
      units[i] = static_cast<std::int64_t>(nearest);
      plain[i] = small && std::fabs(std::fabs(s - nearest) - 0.5) > kTieMargin;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const double v = values[from + i];
      if (from + i > 0) *at++ = ',';
      if (!plain[i]) {
        if (!fitsFixedSmall(v)) return nullptr;
        at = writeFixedSmall(at, v, Decimals);
        continue;
      }
      *at = '-';
      at += std::signbit(v) ? 1 : 0;
      at = putScaled<Decimals>(at, static_cast<std::uint64_t>(units[i]));
    }
  }
  return at;
}

}  // namespace

char* writeFixedList(char* at, const double* values, std::size_t count, int decimals) {
  switch (decimals) {
    case 0: return writeFixedListOf<0>(at, values, count);
    case 1: return writeFixedListOf<1>(at, values, count);
    default: return writeFixedListOf<2>(at, values, count);
  }
}

void appendFixed(std::string& out, double v, int decimals) {
  if (decimals >= 0 && decimals <= 2 && fitsFixedSmall(v)) {
    char buf[kMaxFixedSmallText];
    out.append(buf, writeFixedSmall(buf, v, decimals));
    return;
  }
  char buf[400];  // a double's whole part has at most 309 digits
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  out.append(buf, r.ptr);
}

}  // namespace quorix
