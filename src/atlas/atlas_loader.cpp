#include "atlas/atlas_loader.hpp"

#include <optional>
#include <string>
#include <utility>

#include "atlas/atlas_file.hpp"
#include "platform/platform.hpp"
#include "settings/missing_file_prompt.hpp"
#include "shell/program_context.hpp"

namespace quorix {
namespace {

std::string readWhenPresent(ProgramContext& ctx, const std::string& name) {
  for (;;) {
    ensureFilePresent(ctx, name);
    if (std::optional<std::string> text = ctx.platform.readFile(name)) return std::move(*text);
    showMissingFilePrompt(ctx.platform, name);  // present a moment ago, unreadable now
  }
}

}  // namespace

void loadDxAtlas(ProgramContext& ctx, DxAtlas& atlas, int capacity) {
  Platform& p = ctx.platform;
  p.printLine();
  p.locate(13, 16);
  p.showCursor(false);
  p.setTextColour(20, 14);
  p.print(" Fetching DX Atlas  .. Wait a While ");

  AtlasFileRecords atlasFile = parseAtlasRecords(readWhenPresent(ctx, kAtlasFileName), capacity);
  AtlasFileRecords rangeFile = parseAtlasRecords(readWhenPresent(ctx, kRangeFileName), capacity);
  atlas.entries = std::move(atlasFile.records);
  atlas.ranges = rangesFrom(rangeFile);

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
