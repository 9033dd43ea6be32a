#include "predict/shortest_float.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quorix {

char* writeShortestFloat(char* p, float v) {
  // Both find the same shortest digits.  From 1e-3 to 1e4 both lay them
  // out plain, and {fmt} is the quicker; elsewhere they choose between
  // plain and exponent form by other rules (0.0001 or 1e-04, 100000 or
  // 1e+05), and std::to_chars's is the one results have.
  const float magnitude = std::fabs(v);
  if (magnitude >= 1e-3f && magnitude < 1e4f) return fmt::format_to(p, FMT_COMPILE("{}"), v);
  // A finite single's text fits in kMaxShortestFloat bytes.
  return std::to_chars(p, p + kMaxShortestFloat, v).ptr;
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
