// TextItemReader: any text reads as items until the end, each one within
// the item length, with only ItemReadError for what cannot be read.
#include "core/text_item_reader.hpp"
#include "fuzz_input.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pattern = data[0];  // which items are numbers
  TextItemReader reader(std::string(fuzz::asText(data + 1, size - 1)));
  for (int i = 0; !reader.atEnd() && i < 100000; ++i) {
    try {
      if ((pattern >> (i % 8)) & 1) {
        (void)reader.readNumber();
      } else if (reader.readText().size() > TextItemReader::kMaxItemLength) {
        fuzz::fail("an item longer than the limit");
      }
    } catch (const ItemReadError& e) {
      if (e.kind() == ItemReadError::Kind::PastEnd) break;
    }
  }
  float v = 0.0f;
  (void)parseNumberItem(fuzz::asText(data, size), v);
  return 0;
}
