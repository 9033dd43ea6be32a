// One batch line through the reader and the engine: whatever the line, the
// answer is one line holding one JSON object, and nothing escapes.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_input.hpp"
#include "predict/json_mode.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static JsonRequestAnswerer answerer;
  std::string line(fuzz::asText(data, size));
  // A line ends at its first line end, as the tool cuts its input.
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A "sea" grid file is read once for the whole run: the fuzzer names only
  // the constant answers, so every input meets the same state.
  if (line.find("\"sea\"") != std::string::npos && line.find("\"sea\":\"sea\"") == std::string::npos &&
      line.find("\"sea\":\"land\"") == std::string::npos)
    return 0;
  std::string out;
  std::string fatal;
  if (!answerer.answer(line, 1, out, fatal)) return 0;  // a grid file that cannot be used ends the run
  if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1) fuzz::fail("not exactly one line");
  out.pop_back();
  if (!nlohmann::json::accept(out)) fuzz::fail("the answer is not JSON");
  if (!nlohmann::json::parse(out).is_object()) fuzz::fail("the answer is not one JSON object");
  return 0;
}
