#include "predict/shortest_float.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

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

// The writer's own text at a buffer's start, and that it wrote nothing
// beyond the bytes it may use.
std::string writtenAt(float v) {
  std::array<char, 2 * kMaxShortestFloat> buf{};
  buf.fill('#');
  const char* end = writeShortestFloat(buf.data(), v);
  for (std::size_t i = kMaxShortestFloat; i < buf.size(); ++i)
    if (buf[i] != '#') return "wrote beyond its room";
  return std::string(static_cast<const char*>(buf.data()), end);
}

// Every single whose bits are a multiple of `stride` apart, both signs,
// from below 1e-3 to above 1e4 (where the writer lays texts out itself):
// returns the first that std::to_chars writes otherwise.
std::string firstDifferentIn(std::uint32_t stride) {
  const std::uint32_t from = std::bit_cast<std::uint32_t>(0.0009f), to = std::bit_cast<std::uint32_t>(10001.0f);
  for (std::uint32_t bits = from; bits <= to; bits += stride) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float v = std::bit_cast<float>(bits | sign);
      if (writtenAt(v) != viaToChars(v)) return viaToChars(v) + " written as " + writtenAt(v);
    }
  }
  return "";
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
  // Powers of two (a narrower interval below them) and of ten, each with
  // its neighbours.
  for (int e = -12; e <= 16; ++e) {
    for (const float v : {std::ldexp(1.0f, e), std::pow(10.0f, static_cast<float>(e) / 4.0f)}) {
      const auto bits = std::bit_cast<std::uint32_t>(v);
      for (std::uint32_t b = bits - 2; b <= bits + 2; ++b) {
        const float near = std::bit_cast<float>(b);
        ASSERT_EQ(writtenAt(near), viaToChars(near));
        ASSERT_EQ(writtenAt(-near), viaToChars(-near));
      }
    }
  }
  // Every 97th single of the range the writer lays out itself.
  EXPECT_EQ(firstDifferentIn(97), "");
  std::mt19937 rng(16);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 2000000; ++i) {
    const float v = std::bit_cast<float>(bits(rng));
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(writtenAt(v), viaToChars(v)) << viaToChars(v);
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

// Every single of that range, about 390 million (a minute or two; run with
// --gtest_also_run_disabled_tests after changing the writer).
TEST(ShortestFloat, DISABLED_EverySingleOfThePlainRange) { EXPECT_EQ(firstDifferentIn(1), ""); }

}  // namespace
}  // namespace quorix
