#include "prediction/s_meter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace quorix {

namespace {
constexpr double kS9Prcv = SMeterScale::s9Prcv;
constexpr double kDbPerSUnit = SMeterScale::dbPerSUnit;
// Prcv is single precision: a mark reached to within this much counts as reached.
constexpr double kMarkSlack = 1e-4;
// Decibels over S9 are written up to this many (far beyond any receiver).
constexpr double kMostOver = 999999.0;

template <std::size_t N>
char* put(char* at, const char (&text)[N]) {
  return std::copy_n(text, N - 1, at);
}

// The readings' texts by mark: "<S1", "S1" .. "S8", "S9", then "S9+1 dB"
// .. "S9+99 dB"; each in a slot copied whole (a table of signals writes
// many, and picking a slot needs no branch on the signal).
constexpr int kTabledOver = 99;
struct ReadingText {
  std::array<char, kMaxSMeterText> text{};
  std::uint8_t length = 0;
};
constexpr std::array<ReadingText, 10 + kTabledOver> kReadingTexts = [] {
  std::array<ReadingText, 10 + kTabledOver> t{};
  const auto set = [](ReadingText& r, std::initializer_list<char> chars) {
    for (const char c : chars) r.text[r.length++] = c;
  };
  set(t[0], {'<', 'S', '1'});
  for (int mark = 1; mark <= 9; ++mark) set(t[static_cast<std::size_t>(mark)], {'S', static_cast<char>('0' + mark)});
  for (int over = 1; over <= kTabledOver; ++over) {
    ReadingText& r = t[std::size_t{9} + static_cast<std::size_t>(over)];
    set(r, {'S', '9', '+'});
    if (over >= 10) set(r, {static_cast<char>('0' + over / 10)});
    set(r, {static_cast<char>('0' + over % 10), ' ', 'd', 'B'});
  }
  return t;
}();

// Beyond the table: "S9+N dB" with N's digits.
[[gnu::noinline]] char* writeFarOverS9(char* at, double overDb) {
  char digits[8];  // kMostOver has six
  const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(overDb)).ptr;
  at = std::copy(static_cast<const char*>(digits), end, put(at, "S9+"));
  return put(at, " dB");
}

}  // namespace

char* writeSMeterText(char* at, float Prcv) {
  const double p = static_cast<double>(Prcv);
  if (!std::isfinite(p)) return at;  // no reading
  const double overDb = std::min(p - kS9Prcv + kMarkSlack, kMostOver);
  if (overDb > kTabledOver + 1) return writeFarOverS9(at, overDb);
  // Both readings are of numbers that are not negative where they count,
  // so cutting off the fraction finds the mark reached (std::floor is a
  // call on the processors a build must run on), and the slot is picked
  // without a branch: signals cross S9 too often for one to be guessed.
  const int belowS9 = std::min(static_cast<int>(std::max(sUnitsOf(Prcv) + kMarkSlack / kDbPerSUnit, 0.0)), 8);
  const int overS9 = 9 + static_cast<int>(std::max(overDb, 0.0));
  const int reached = overDb >= 0 ? 1 : 0;
  const int slot = belowS9 + reached * (overS9 - belowS9);
  const ReadingText& r = kReadingTexts[static_cast<std::size_t>(slot)];
  std::memcpy(at, r.text.data(), kMaxSMeterText);
  return at + r.length;
}

SMeterReading sMeterReading(float Prcv) {
  char text[kMaxSMeterText];
  return SMeterReading{sUnitsOf(Prcv), std::string(text, writeSMeterText(text, Prcv))};
}

}  // namespace quorix
