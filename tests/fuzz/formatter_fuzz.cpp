// The formatter: any template with any numbers and texts, and the plain
// number forms of any single.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/text_format.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputBytes in(data, size);
  const std::string tmpl = in.textUntil('\n');
  std::vector<FormatArg> args;
  while (in.left() > 0 && args.size() < 64) {
    const std::uint8_t kind = in.byte();
    if (kind % 4 == 0) {
      args.emplace_back(in.textUntil('\n'));
    } else if (kind % 4 == 1) {
      args.emplace_back(static_cast<double>(in.value<float>()));
    } else {
      args.emplace_back(in.value<double>());
    }
  }
  try {
    (void)formatUsing(tmpl, args);
  } catch (const std::invalid_argument&) {
    // a text for a number field or a number for a text field
  }
  for (const FormatArg& a : args) {
    if (const double* d = std::get_if<double>(&a)) {
      const auto f = static_cast<float>(*d);
      const std::string plain = plainNumber(f);
      if (plain.empty()) fuzz::fail("an empty number form");
      (void)numberItem(f);
      (void)numberField(*d, in.byte() % 12, (in.byte() & 1) != 0, in.byte() % 8);
    }
  }
  return 0;
}
