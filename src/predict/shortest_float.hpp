#pragma once
// Singles written as the shortest decimal that reads back as the same
// single, by std::to_chars (plain or with an exponent, whichever is
// shorter, plain on a tie).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorix {

// The longest text a finite single gives ("-1.17549435e-38").
inline constexpr std::size_t kMaxShortestFloat = 16;

// The room a cached text takes (a whole slot is copied at once).
inline constexpr std::size_t kShortestFloatSpace = 48;

// Writes v (finite) at p, returns the end (at most kMaxShortestFloat bytes).
char* writeShortestFloat(char* p, float v);

// Appends v; v must be finite.
void appendShortestFloat(std::string& out, float v);

// The texts of recently written values: a day's results repeat many of
// them (a band's frequency and antenna losses are the same every hour),
// and copying a text is quicker than finding its digits again.
class FloatTextCache {
 public:
  // As writeShortestFloat, but kMaxShortestFloat bytes at p may be
  // written whatever the text's length.
  char* write(char* p, float v);

 private:
  static constexpr int kSlotBits = 12;
  struct Slot {
    std::uint32_t bits = 0;
    bool used = false;
    std::uint8_t length = 0;
    std::array<char, kShortestFloatSpace> text{};
  };
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

}  // namespace quorix
