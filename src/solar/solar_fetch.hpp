#pragma once
// Reading the products: an http:// or https:// address with libcurl, every
// address of a fetch at once and none of them for longer than the limits
// allow; a file:// address or a plain path from the file itself.  An answer
// larger than the limit, cut short or not HTTP 200 is refused with a
// one-line reason.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorix {

struct FetchLimits {
  std::chrono::milliseconds connect{3000};      // to reach the server
  std::chrono::milliseconds total{6000};        // for the whole answer
  std::size_t maxBytes = std::size_t{4} << 20;  // the observed history is some 0.5 MB
};

struct FetchAnswer {
  std::optional<std::string> bytes;  // the answer's body when it came whole
  std::string fault;                 // why not ("HTTP 503", "no answer within 6 seconds", ...)
};

// One answer per address, in the same order.
std::vector<FetchAnswer> fetchAll(const std::vector<std::string>& addresses, const FetchLimits& limits);

// True for the address forms fetchAll reads over the network.
bool isNetworkAddress(const std::string& address);

}  // namespace quorix
