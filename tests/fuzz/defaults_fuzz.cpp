// QUORIX.DEF: any file is read without a crash, and a file that reads is
// written and read back to the same settings and the same bytes.
#include "fuzz_input.hpp"
#include "settings/defaults_format.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DefaultsParseResult first = parseDefaults(fuzz::asText(data, size), ProgramSettings{});
  if (!first.ok) return 0;
  const std::string written = formatDefaults(first.settings);
  const DefaultsParseResult again = parseDefaults(written, ProgramSettings{});
  if (!again.ok) fuzz::fail("a written QUORIX.DEF cannot be read back");
  const ProgramSettings& a = first.settings;
  const ProgramSettings& b = again.settings;
  if (a.graphicsModeName != b.graphicsModeName) fuzz::fail("the mode name changed");
  if (a.bandCount != b.bandCount || a.methodCode != b.methodCode) fuzz::fail("the band count or method changed");
  for (int row = 1; row <= a.bandCount; ++row) {
    if (a.band(row).homePol != b.band(row).homePol || a.band(row).dxPol != b.band(row).dxPol)
      fuzz::fail("a polarisation text changed");
  }
  // Numbers keep seven digits: after one write the file is a fixed point.
  if (formatDefaults(b) != written) fuzz::fail("reading what was written gives other settings");
  return 0;
}
