// The cached halves: any file is taken as a whole saved block or refused,
// and whatever is taken is composed into the map (over the terminator of a
// fixed home and time, drawn once for the whole run).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_input.hpp"
#include "map/world_map.hpp"
#include "map_fuzz_screen.hpp"
#include "host/memory_block.hpp"

using namespace quorix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::MapScreen& s = fuzz::mapScreen();
  const std::string_view file = fuzz::asText(data, size);
  const std::optional<std::size_t> length = blockDataLength(file);
  s.run.mapHalvesMade();
  std::fill(s.run.westHalf.begin(), s.run.westHalf.end(), 0);
  const std::size_t halfBytes = s.run.westHalf.size() * 2;
  const std::optional<std::size_t> copied = decodeMemoryBlock(file, s.run.westHalf.data(), halfBytes);
  if (copied && (!length || *copied > std::min(*length, halfBytes))) fuzz::fail("more bytes copied than the block holds");
  if (!copied) return 0;
  s.run.eastHalf = s.run.westHalf;
  const MapView view = s.view();
  prepareMapScreen(view, false);
  // composeMap over the background drawn once (the home never moves here);
  // the first input of a run checks that both give the same picture.
  static bool shortcutChecked = false;
  if (!shortcutChecked) {
    shortcutChecked = true;
    composeMap(view, s.run, fuzz::MapScreen::kSunspotNumber);
    const std::vector<std::uint16_t> composed = s.viewportImage();
    s.restoreBackground();
    overlayMapHalves(view, s.run);
    if (s.viewportImage() != composed) fuzz::fail("the background drawn once gives another map");
    return 0;
  }
  s.restoreBackground();
  overlayMapHalves(view, s.run);
  return 0;
}
