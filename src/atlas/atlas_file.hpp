#pragma once
// The two atlas files as text: records of four items (text, number, number,
// text) read with the item reader until the end of the data.  No screen and
// no file access here; the loader hands the file contents in.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/dx_atlas.hpp"

namespace quorix {

struct AtlasFileRecords {
  std::vector<AtlasEntry> records;  // the first item as read, the rest in place
  // Two ways a file can be outside the format; neither stops the run.
  bool excessIgnored = false;       // records after the capacity were left out
  bool lastRecordCutShort = false;  // the data ended inside a record, which was left out
};

// A number item that is not a number reads as 0, as the classic file input
// did, so a record shifted by a stray comma still loads (shifted).
AtlasFileRecords parseAtlasRecords(std::string contents, int capacity = kAtlasCapacity);

// Far larger than any atlas; a larger file is refused before it is read.
inline constexpr std::size_t kAtlasFileMaxBytes = std::size_t{64} << 20;

// At least one record names a place (prefix and name not blank) at a
// position on the globe (latitude within 90, longitude within 360 degrees):
// an empty or garbage file holds none.
bool holdsUsableRecord(const AtlasFileRecords& file);

// Characters 1-2 and 5-6 of a range text ("AAA-ALZ" gives "AA" and "AL");
// a shorter text gives what it has.
struct RangeBounds {
  std::string low;
  std::string high;
};
RangeBounds cutRangeText(std::string_view text);

PrefixRange rangeFromRecord(const AtlasEntry& record);
std::vector<PrefixRange> rangesFrom(const AtlasFileRecords& file);

// Both tables from the two files' contents, without a screen (the batch
// tool, tests).
DxAtlas dxAtlasFromText(std::string atlasText, std::string rangeText);

// The one-line notes shown after the count for a file outside the format.
std::vector<std::string> atlasFileNotes(const std::string& fileName, const AtlasFileRecords& file,
                                        int capacity = kAtlasCapacity);

}  // namespace quorix
