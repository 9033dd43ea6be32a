#include "predict/shortest_float.hpp"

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

// The binary exponents e of the singles m * 2^e (m of 24 bits) from 2^-10
// to 2^14: every single from 1e-3 to 1e4 is one of them.
constexpr int kLowestExponent = -33;
constexpr int kHighestExponent = -10;

// For each exponent e, the fewest decimals k with 10^k > 2^-e: counted in
// units of 10^-k, a unit in the last place of the single is 1 to 10 units,
// so the values that read back as it span at least one whole unit.
constexpr std::array<int, kHighestExponent - kLowestExponent + 1> kStartDecimals = [] {
  std::array<int, kHighestExponent - kLowestExponent + 1> t{};
  for (int e = kLowestExponent; e <= kHighestExponent; ++e) {
    const std::uint64_t inverse = std::uint64_t{1} << -e;
    std::size_t k = 0;
    while (kPowersOfTen[k] <= inverse) ++k;
    t[static_cast<std::size_t>(e - kLowestExponent)] = static_cast<int>(k);
  }
  return t;
}();

// x (below 10^8) as eight digits, made at once in the lanes of one word:
// quicker than a digit pair after another, each waiting for the division
// before it.
std::uint64_t eightDigits(std::uint64_t x) {
  const std::uint64_t halves = x / 10000 | (x % 10000) << 32;
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;  // each half / 100
  const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;  // each pair / 10
  return (tens | ((pairs - tens * 10) << 8)) | 0x3030303030303030ull;
}

// The decimals d (below 10^count) in exactly `count` digits.
char* putDecimals(char* p, std::uint64_t d, int count) {
  if (count <= 8) {
    // Left-aligned in eight digits: the zeros after them are overwritten
    // by whatever follows (within kMaxShortestFloat of the number's start).
    storeText(p, eightDigits(d * powerOfTen(8 - count)), 8);
    return p + count;
  }
  char* end = p + count;
  char* w = end;
  if ((count & 1) != 0) {
    *--w = static_cast<char>('0' + d % 10);
    d /= 10;
    --count;
  }
  for (; count > 0; count -= 2) {
    w -= 2;
    storeText(w, digitPair(d % 100), 2);
    d /= 100;
  }
  return end;
}

// The shortest decimal that reads back as v, for a finite v with
// 1e-3 <= |v| < 1e4, laid out plain as std::to_chars lays these out.  The
// decimal is found with exact integer arithmetic: v is m * 2^e, the values
// that read back as v lie within half a unit in the last place of it on
// either side (a quarter below a power of two, whose lower neighbour is
// nearer; the ends included when m is even, as reading rounds a tie to the
// even significand), and of the decimals in there the one with the fewest
// digits, nearest v, is the text.  Written with few branches: the values
// of a result vary too much for them to be guessed well.
char* writePlainShortest(char* p, float v) {
  using U = std::uint64_t;
  const auto bits = std::bit_cast<std::uint32_t>(v);
  const int e = static_cast<int>((bits >> 23) & 0xffu) - 150;
  const std::uint32_t fractionBits = bits & 0x7fffffu;
  const U m = fractionBits | 0x800000u;
  const bool powerOfTwo = fractionBits == 0;
  // A power of two's narrower interval needs one decimal more to hold a
  // whole unit.
  const int decimals = kStartDecimals[static_cast<std::size_t>(e - kLowestExponent)] + (powerOfTwo ? 1 : 0);
  // v and the ends of its interval in units of 2^(e-2) times 10^decimals:
  // below 2^63 for these exponents.
  const int shift = 2 - e;
  const U mask = (U{1} << shift) - 1;
  const U scale = powerOfTen(decimals);
  const U mid = 4 * m * scale, upper = mid + 2 * scale, lower = mid - (powerOfTwo ? scale : 2 * scale);
  const U endsExcluded = m & 1;
  // The whole units from the lowest to the highest that read back as v.
  const U high = (upper >> shift) - (U{(upper & mask) == 0} & endsExcluded);
  const U low = (lower >> shift) + U{(lower & mask) != 0} + (U{(lower & mask) == 0} & endsExcluded);
  // v itself in whole units and what is left over.
  const U whole = mid >> shift;
  const U leftOver = mid & mask;
  U highest = high, lowest = low, digits = whole;
  int dropped = 0;
  U lastDropped = 0;
  U zerosBelowLast = 1;
  for (;;) {
    const U high10 = highest / 10, low10 = (lowest + 9) / 10;
    if (low10 > high10) break;
    highest = high10;
    lowest = low10;
    ++dropped;
    zerosBelowLast &= U{lastDropped == 0};
    lastDropped = digits % 10;
    digits /= 10;
  }
  U up = 0;
  if (dropped == 0) {
    const U half = U{1} << (shift - 1);
    up = U{leftOver > half} | (U{leftOver == half} & digits);
  } else {
    const U exactHalf = U{lastDropped == 5} & zerosBelowLast & U{leftOver == 0};
    up = U{lastDropped > 5} | (U{lastDropped == 5} & ((exactHalf ^ 1) | digits));
  }
  digits += up & 1;
  digits = std::min(std::max(digits, lowest), highest);

  *p = '-';
  p += bits >> 31;
  // Whole numbers below 10^4 are singles themselves and cannot read back
  // as v, so the text's whole part is v's own: its digits stored at once.
  const auto integer = static_cast<std::uint32_t>(std::fabs(v));
  const int integerDigits = decimalDigits(integer);
  storeText(p, belowTenThousandText(integer, integerDigits), 4);
  p += integerDigits;
  const int point = decimals - dropped;
  if (point <= 0) return p;
  *p++ = '.';
  return putDecimals(p, digits - integer * powerOfTen(point), point);
}

bool takesPlainShortest(float v) {
  const float magnitude = std::fabs(v);
  return magnitude >= 1e-3f && magnitude < 1e4f;
}

}  // namespace

char* writeShortestFloat(char* p, float v) {
  // Result values are mostly from 1e-3 to 1e4, where the text is always
  // plain, or zero; the rest (where the exponent form may be shorter) go
  // to std::to_chars itself.
  if (takesPlainShortest(v)) return writePlainShortest(p, v);
  if (v == 0.0f) {
    *p = '-';
    p += std::signbit(v) ? 1 : 0;
    *p = '0';
    return p + 1;
  }
  return std::to_chars(p, p + kMaxShortestFloat, v).ptr;
}

void appendShortestFloat(std::string& out, float v) {
  std::array<char, kShortestFloatSpace> buf{};
  const char* end = writeShortestFloat(buf.data(), v);
  out.append(buf.data(), static_cast<std::size_t>(end - buf.data()));
}

}  // namespace quorix
