#include "atlas/atlas_loader.hpp"

#include "atlas/atlas_matching.hpp"

#include <optional>
#include <string>
#include <utility>

#include "atlas/atlas_file.hpp"
#include "platform/platform.hpp"
#include "settings/missing_file_prompt.hpp"

namespace quorix {
namespace {

// The records of a file that holds at least one usable record; an empty or
// garbage file is said and asked for again, not loaded as an empty table.
AtlasFileRecords readRecordsWhenUsable(Platform& platform, const std::string& name, int capacity) {
  for (;;) {
    AtlasFileRecords records = parseAtlasRecords(readUsableFile(platform, name, kAtlasFileMaxBytes), capacity);
    if (holdsUsableRecord(records)) return records;
    showUnusableFilePrompt(platform, name, "no records");
  }
}

}  // namespace

void loadDxAtlas(Platform& p, DxAtlas& atlas, int capacity) {
  p.printLine();
  p.locate(13, 16);
  p.showCursor(false);
  p.setTextColour(20, 14);
  p.print(" Fetching DX Atlas  .. Wait a While ");

  AtlasFileRecords atlasFile = readRecordsWhenUsable(p, kAtlasFileName, capacity);
  AtlasFileRecords rangeFile = readRecordsWhenUsable(p, kRangeFileName, capacity);
  atlas.entries = std::move(atlasFile.records);
  atlas.ranges = rangesFrom(rangeFile);
  indexAtlasCalls(atlas);

  p.setTextColour(14, 0);
  p.clearScreen();
  p.printLine();
  p.printLine();
  p.printUsing("             ### DX Atlas Entries Loaded", {static_cast<double>(atlas.atlasCount())});
  for (const AtlasFileRecords* file : {&atlasFile, &rangeFile}) {
    const std::string name = file == &atlasFile ? kAtlasFileName : kRangeFileName;
    for (const std::string& note : atlasFileNotes(name, *file, capacity)) p.printLine(note);
  }
  p.printLine();
  p.printLine();
}

}  // namespace quorix
