#include "predict/shortest_float.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quorix {
namespace {

std::string viaToChars(float v) {
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

std::string viaShortest(float v) {
  std::string s;
  appendShortestFloat(s, v);
  return s;
}

// Byte for byte what std::to_chars writes: the text result lines always
// had.  Random bit patterns cover every exponent; the listed values sit
// where the plain and the exponent form change places.
TEST(ShortestFloat, WritesWhatToCharsWrites) {
  const float listed[] = {
      0.0f,  -0.0f,    1.0f,   -1.0f,        0.1f,  1e-4f,          1e-5f,         1.5e-5f,   12345.0f,        1e5f,
      1e6f,  1e7f,     1.2e7f, 123456790.0f, 1e38f, 3.4028235e38f,  1e-45f,        1.4e-45f,  1.17549435e-38f, 100.0f,
      2.6f,  65504.0f, 0.001f, 1234.5f,      12.0f, 0.00099999993f, 0.0010000001f, 9999.999f, 10000.0f,        -0.001f,
      1e-3f, 1e4f};
  for (float v : listed) EXPECT_EQ(viaShortest(v), viaToChars(v)) << viaToChars(v);
  std::mt19937 rng(16);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 2000000; ++i) {
    const float v = std::bit_cast<float>(bits(rng));
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(viaShortest(v), viaToChars(v)) << viaToChars(v);
  }
  // Results are mostly of a few digits: small whole and decimal values.
  std::uniform_real_distribution<float> results(-300.0f, 300.0f);
  for (int i = 0; i < 200000; ++i) {
    const float v = results(rng);
    ASSERT_EQ(viaShortest(v), viaToChars(v));
    const float rounded = std::round(v * 10.0f) / 10.0f;
    ASSERT_EQ(viaShortest(rounded), viaToChars(rounded));
  }
}

}  // namespace
}  // namespace quorix

namespace quorix {
namespace {

// The cache hands back each value's own text, also when values share a
// slot and when a value comes back after others took its slot.
TEST(FloatTextCache, GivesEachValueItsOwnText) {
  FloatTextCache cache;
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> pick(0, 9999);
  std::vector<float> values;
  values.reserve(10000);
  for (int i = 0; i < 10000; ++i) values.push_back(static_cast<float>(i) * 0.37f - 1500.0f);
  for (int i = 0; i < 200000; ++i) {
    const float v = values[static_cast<std::size_t>(pick(rng))];
    std::array<char, kMaxShortestFloat> buf{};
    const char* end = cache.write(buf.data(), v);
    ASSERT_EQ(std::string(static_cast<const char*>(buf.data()), end), viaToChars(v));
  }
}

}  // namespace
}  // namespace quorix
