#include "predict/fixed_decimals.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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

char* writeFixedSmall(char* at, double v, int decimals) {
  const double scaled = std::fabs(v) * kScale[decimals];
  auto n = static_cast<unsigned long long>(scaled);  // below 1e11: exact
  const double fraction = scaled - static_cast<double>(n);
  if (std::fabs(fraction - 0.5) <= kTieMargin)
    return std::to_chars(at, at + kMaxFixedSmallText, v, std::chars_format::fixed, decimals).ptr;
  n += fraction > 0.5 ? 1 : 0;
  // The digits from the last, at least one more than the decimals.
  char digits[24];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 || length <= decimals);
  if (std::signbit(v)) *at++ = '-';  // as to_chars: -0.04 is "-0.0"
  while (length > decimals) *at++ = digits[--length];
  if (decimals > 0) {
    *at++ = '.';
    while (length > 0) *at++ = digits[--length];
  }
  return at;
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
