#pragma once
// The DX atlas: the directory of call-sign prefixes with the position and
// name of the place each belongs to, and the table of two-character
// call-sign series ranges.  Read once at start-up and held unchanged for the
// run.  Both tables keep their file order; nothing is sorted or merged
// (the lookups list a place once, see lookup_pages.hpp).
// Longitudes are stored as the files have them, WEST-positive: the sign is
// turned to the program's east-positive convention only when the operator
// chooses a candidate.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorix {

// Records per table; a file's records beyond this are left out.  The
// shipped atlas has one record per call-sign prefix of the country file
// (some 8,000); the bound only keeps a runaway file from filling memory.
inline constexpr int kAtlasCapacity = 100000;

struct AtlasEntry {
  std::string prefix;  // compared as stored, so only upper-case prefixes can be found
  float lat = 0.0f;    // degrees, north-positive
  float lon = 0.0f;    // degrees, WEST-positive
  std::string name;
};

struct PrefixRange {
  std::string low;   // at most 2 characters
  std::string high;  // at most 2 characters, shorter or empty for a short range text
  float lat = 0.0f;  // degrees, north-positive
  float lon = 0.0f;  // degrees, WEST-positive
  std::string name;
};

// Where the entries are by the text a whole call is looked up with, so a
// call is placed without scanning some 27,000 records (a cluster brings
// thousands of calls a minute): the exact-call records ("=3Y0J", "=KG4??")
// by the call each names, the few patterns apart; the prefixes by their
// text; and every leading part of a prefix, which says whether any prefix
// begins with a text.  Indexes into `entries`, in file order.
struct AtlasCallIndex {
  std::unordered_map<std::string, std::vector<std::size_t>> exactByCall;
  std::vector<std::size_t> exactPatterns;
  std::unordered_map<std::string, std::vector<std::size_t>> prefixesByText;
  std::unordered_set<std::string> prefixLeads;
  std::size_t entryCount = 0;  // the entries it was made for
};

struct DxAtlas {
  std::vector<AtlasEntry> entries;  // numbered from 1
  std::vector<PrefixRange> ranges;  // numbered from 1
  // Made by indexAtlasCalls once the entries are read; lookups in an atlas
  // without it (or with entries added since) scan the entries instead.
  AtlasCallIndex callIndex;
  bool indexed() const { return callIndex.entryCount != 0 && callIndex.entryCount == entries.size(); }

  int atlasCount() const { return static_cast<int>(entries.size()); }
  int rangeCount() const { return static_cast<int>(ranges.size()); }
  const AtlasEntry& entry(int n) const { return entries.at(static_cast<std::size_t>(n - 1)); }
  const PrefixRange& range(int n) const { return ranges.at(static_cast<std::size_t>(n - 1)); }
};

}  // namespace quorix
