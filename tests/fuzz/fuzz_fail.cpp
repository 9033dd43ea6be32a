#include <cstdio>
#include <cstdlib>

#include "fuzz_input.hpp"

namespace quorix::fuzz {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz property failed: %s\n", what);
  std::abort();
}

}  // namespace quorix::fuzz
