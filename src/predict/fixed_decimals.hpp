#pragma once
// Numbers with a fixed count of decimals, byte for byte as std::to_chars
// writes them in fixed form, but several times faster for the counts the
// tables use (0 to 2): the CSV of an area map writes millions of them.
#include <cstddef>
#include <string>

namespace quorix {

// The decimals the tables give the derived signal values: the SNR to
// 0.1 dB, the S-meter's number to 0.01 S-unit.
inline constexpr int kSnrDecimals = 1;
inline constexpr int kSUnitsDecimals = 2;

// The room writeFixedSmall needs: a sign, nine digits, the point, two decimals.
inline constexpr std::size_t kMaxFixedSmallText = 16;

// For a finite v with |v| < 1e9 and decimals 0 to 2; up to
// kMaxFixedSmallText bytes at `at` may be written whatever the text's length.
char* writeFixedSmall(char* at, double v, int decimals);

// values[0..count) with `decimals` (0 to 2), separated by commas, as
// writeFixedSmall writes each and as quickly as the values allow; up to
// kMaxFixedSmallText bytes a value may be written.  nullptr (and the text
// unfinished) when a value is not one writeFixedSmall takes.
char* writeFixedList(char* at, const double* values, std::size_t count, int decimals);

// Any v and count of decimals.
void appendFixed(std::string& out, double v, int decimals);

// True when writeFixedSmall takes v.
bool fitsFixedSmall(double v);

}  // namespace quorix
