#include "core/text_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/grid_index.hpp"

namespace quorix {
namespace {

// The exact decimal expansion of a finite, non-negative double: `digits`
// with the point after the first `intCount` of them.  Digits beyond the end
// of `digits` (up to `intCount`) are zeros.  Rounding works on this exact
// expansion, which is what makes 0.255f (0.25499999523...) print as 0.25.
struct Decimal {
  std::string digits;
  int intCount = 1;
};

Decimal exactDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) {
    d.digits.assign(1, '0');
    return d;
  }
  // magnitude = M * 2^(exponent - 53) with M an integer, so it has at most
  // 53 - exponent fractional binary digits and as many fractional decimal
  // digits: printing that many decimals gives the value whole.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int decimals = std::max(0, std::numeric_limits<double>::digits - exponent);
  // Largest case: 309 integer digits, or 1126 decimals of a subnormal.
  std::array<char, 1500> buffer;
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const auto point = text.find('.');
  if (point == std::string_view::npos) {
    d.digits = std::string(text);
    d.intCount = static_cast<int>(text.size());
  } else {
    d.digits = std::string(text.substr(0, point));
    d.digits.append(text.substr(point + 1));
    d.intCount = static_cast<int>(point);
  }
  return d;
}

// Keeps the first `keep` digits.  The dropped digits are exact, so a first
// dropped digit of 5 or more means at least one half: rounding up there is
// rounding to nearest with exact ties away from zero.
void roundTo(Decimal& d, std::size_t keep) {
  if (keep >= d.digits.size()) {
    d.digits.append(keep - d.digits.size(), '0');
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (!up) return;
  for (std::size_t i = keep; i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.intCount;
}

// Numbers of up to 128 bits: a significand of 53 times 10^19 fits.
__extension__ using WideUnsigned = unsigned __int128;
constexpr int kMostIntegerDecimals = 19;

// The magnitude rounded to `decimals` places as roundTo rounds its exact
// expansion, worked out in integers where 128 bits hold the work:
// magnitude * 10^decimals = significand * 10^decimals / 2^shift, whose
// quotient is the kept digits and whose remainder, against half the
// divisor, the rounding.  Nearly every field takes this way; the exact
// expansion (a to_chars of up to 1,126 decimals) is the others'.
std::optional<Decimal> roundedInIntegers(double magnitude, int decimals) {
  if (decimals > kMostIntegerDecimals) return std::nullopt;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1), or 0
  const int digits = std::numeric_limits<double>::digits;
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, digits));
  const int shift = digits - exponent;
  WideUnsigned scaled = significand;
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  WideUnsigned kept = 0;
  if (shift <= 0) {
    const int left = -shift;
    if (left >= 128 || (left > 0 && (scaled >> (128 - left)) != 0)) return std::nullopt;
    kept = scaled << left;
  } else if (shift < 128) {
    kept = scaled >> shift;
    const WideUnsigned rest = scaled & ((WideUnsigned{1} << shift) - 1);
    if (rest >= (WideUnsigned{1} << (shift - 1))) ++kept;
  }
  // (A shift of 128 or more leaves less than half a unit: zero.)
  // The digits from the last, at least one before the point; those that
  // fit 64 bits (all of nearly every value) without 128-bit division.
  std::array<char, 40> text{};  // 39 digits at most, or 20 with the point's zeros
  char* const end = text.data() + text.size();
  char* first = end;
  for (; kept > std::numeric_limits<std::uint64_t>::max(); kept /= 10)
    *--first = static_cast<char>('0' + static_cast<int>(kept % 10));
  for (auto low = static_cast<std::uint64_t>(kept); first == end || low != 0; low /= 10)
    *--first = static_cast<char>('0' + static_cast<int>(low % 10));
  while (end - first <= decimals) *--first = '0';
  Decimal d;
  d.digits.assign(first, end);
  d.intCount = static_cast<int>(end - first) - decimals;
  return d;
}

// The magnitude's digits rounded to `decimals` places, the point after the
// first intCount of them.
Decimal roundedDecimal(double magnitude, int decimals) {
  if (std::optional<Decimal> d = roundedInIntegers(magnitude, decimals)) return *std::move(d);
  Decimal d = exactDecimal(magnitude);
  roundTo(d, toSize(d.intCount) + toSize(decimals));
  return d;
}

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

struct Field {
  enum class Kind { Number, Text, WholeText };
  Kind kind = Kind::Number;
  std::size_t begin = 0;  // position of the field in the template
  std::size_t end = 0;    // one past it
  int intDigits = 0;
  bool hasPoint = false;
  int decimals = 0;
  std::size_t width = 0;  // text field width
};

// The first field at or after pos, if any.
bool findField(std::string_view t, std::size_t pos, Field& f) {
  for (std::size_t i = pos; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '#' || (c == '.' && i + 1 < t.size() && t[i + 1] == '#')) {
      f = Field{};
      f.kind = Field::Kind::Number;
      f.begin = i;
      std::size_t j = i;
      while (j < t.size() && t[j] == '#') ++j, ++f.intDigits;
      if (j < t.size() && t[j] == '.') {
        f.hasPoint = true;
        ++j;
        while (j < t.size() && t[j] == '#') ++j, ++f.decimals;
      }
      f.end = j;
      return true;
    }
    if (c == '&') {
      f = Field{};
      f.kind = Field::Kind::WholeText;
      f.begin = i;
      f.end = i + 1;
      return true;
    }
    if (c == '\\') {
      std::size_t j = i + 1;
      while (j < t.size() && t[j] == ' ') ++j;
      if (j < t.size() && t[j] == '\\') {
        f = Field{};
        f.kind = Field::Kind::Text;
        f.begin = i;
        f.end = j + 1;
        f.width = j + 1 - i;
        return true;
      }
      // A backslash without its partner is literal text.
    }
  }
  return false;
}

void appendNumberField(std::string& out, double value, int intDigits, bool hasPoint, int decimals);

// The field filled with arg, appended to out.
void appendField(std::string& out, const Field& f, const FormatArg& arg) {
  if (f.kind == Field::Kind::Number) {
    const double* number = std::get_if<double>(&arg);
    if (number == nullptr) throw std::invalid_argument("formatUsing: text given to a number field");
    appendNumberField(out, *number, f.intDigits, f.hasPoint, f.decimals);
    return;
  }
  const std::string* text = std::get_if<std::string>(&arg);
  if (text == nullptr) throw std::invalid_argument("formatUsing: number given to a text field");
  if (f.kind == Field::Kind::WholeText) {
    out += *text;
    return;
  }
  const std::size_t shown = std::min(text->size(), f.width);
  out.append(*text, 0, shown).append(f.width - shown, ' ');
}

// numberField's text, appended to out.
void appendNumberField(std::string& out, double value, int intDigits, bool hasPoint, int decimals) {
  const std::size_t width = toSize(intDigits) + (hasPoint ? 1 : 0) + toSize(decimals);
  if (!std::isfinite(value)) {
    out.append("%").append(nonFinite(value));
    return;
  }
  // The sign comes from the value before rounding: -0.04 in "##.#" is
  // "-0.0", while a zero (of either sign) has none.
  const std::string_view sign = value < 0 ? "-" : "";
  const Decimal d = roundedDecimal(std::fabs(value), decimals);
  const std::string_view digits = d.digits;
  std::string_view whole = digits.substr(0, toSize(d.intCount));
  whole.remove_prefix(std::min(whole.size(), whole.find_first_not_of('0')));
  const std::string_view fraction = hasPoint ? digits.substr(toSize(d.intCount), toSize(decimals)) : "";
  const std::size_t pointAndFraction = hasPoint ? 1 + fraction.size() : 0;
  // A value below one still shows its "0" when the field has room for it
  // (".78" in "##.##" is " 0.78"); a whole-number field always shows it.
  const bool zeroShown =
      whole.empty() && (sign.size() + 1 + pointAndFraction <= width || !hasPoint);
  const std::size_t shown = sign.size() + (whole.empty() ? (zeroShown ? 1 : 0) : whole.size()) + pointAndFraction;
  if (shown > width) out += '%';
  else out.append(width - shown, ' ');
  out.append(sign).append(whole);
  if (zeroShown) out += '0';
  if (hasPoint) out.append(".").append(fraction);
}

// formatUsing over any run of values.
std::string formatUsingArgs(std::string_view tmpl, std::span<const FormatArg> args) {
  std::string out;
  std::size_t next = 0;  // index of the next value
  std::size_t pos = 0;
  bool hasField = false;
  for (;;) {
    Field f;
    if (!findField(tmpl, pos, f)) {
      out.append(tmpl.substr(pos));
      // More values: the template is used again, its literal text included.
      // A template without any field takes no values and is printed once.
      if (next < args.size() && hasField) {
        pos = 0;
        continue;
      }
      return out;
    }
    hasField = true;
    out.append(tmpl.substr(pos, f.begin - pos));
    if (next == args.size()) return out;  // values ran out: stop at this field
    appendField(out, f, args[next++]);
    pos = f.end;
  }
}

}  // namespace

std::string numberField(double value, int intDigits, bool hasPoint, int decimals) {
  std::string out;
  appendNumberField(out, value, intDigits, hasPoint, decimals);
  return out;
}

std::string formatUsing(std::string_view tmpl, const std::vector<FormatArg>& args) {
  return formatUsingArgs(tmpl, args);
}

std::string formatUsing(std::string_view tmpl, std::initializer_list<FormatArg> args) {
  return formatUsingArgs(tmpl, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string plainNumber(float value) {
  if (!std::isfinite(value)) return nonFinite(static_cast<double>(value));
  if (value == 0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  Decimal d = exactDecimal(std::fabs(static_cast<double>(value)));
  roundTo(d, d.digits.find_first_not_of('0') + 7);
  // After a carry the first significant digit may have moved one place left.
  const std::size_t first = d.digits.find_first_not_of('0');
  std::string sig = d.digits.substr(first);
  sig.erase(sig.find_last_not_of('0') + 1);
  const int k = static_cast<int>(sig.size());
  const int e = d.intCount - 1 - static_cast<int>(first);  // value = sig[0].sig[1..] * 10^e

  // Plain decimal when its digits, leading zeros after the point included,
  // are at most seven and the first significant digit is no further right
  // than the sixth decimal: .0000011 is plain, .0000001 is 1E-07.
  const bool plain = e <= 6 && e >= -6 && (e >= 0 || k - e - 1 <= 7);
  if (plain) {
    if (e < 0) return sign + '.' + std::string(static_cast<std::size_t>(-e - 1), '0') + sig;
    if (k <= e + 1) return sign + sig + std::string(static_cast<std::size_t>(e + 1 - k), '0');
    return sign + sig.substr(0, toSize(e) + 1) + "." + sig.substr(toSize(e) + 1);
  }
  std::string text = sign + sig.substr(0, 1);
  if (k > 1) text.append(".").append(sig, 1);
  text += e < 0 ? "E-" : "E+";
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

std::string numberText(float value) { return std::string(value < 0 ? "" : " ").append(plainNumber(value)); }

std::string numberItem(float value) { return numberText(value) + " "; }

std::string zoneStep(std::size_t column) { return std::string(14 - column % 14, ' '); }

}  // namespace quorix
