#pragma once
// What every fuzz target shares: the libFuzzer entry point, and a reader
// that cuts the input bytes into the values a target needs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace quorix::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Takes values off the front of the input; past its end every value is 0.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t left() const { return size_ - at_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  T value() {
    T v{};
    unsigned char raw[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = byte();
    std::memcpy(&v, raw, sizeof(T));
    return v;
  }
  // The text up to the next byte `end` (not included), or the rest.
  std::string textUntil(char end) {
    std::string t;
    while (at_ < size_ && static_cast<char>(data_[at_]) != end) t += static_cast<char>(data_[at_++]);
    if (at_ < size_) ++at_;
    return t;
  }
  std::string rest() {
    std::string t(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return t;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A failed property: stops the fuzzer (and the replay test) with a message.
[[noreturn]] void fail(const char* what);

}  // namespace quorix::fuzz
