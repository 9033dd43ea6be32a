#include "atlas/atlas_matching.hpp"

#include <algorithm>

#include "atlas/upcase_ascii.hpp"
#include "core/text_format.hpp"

namespace quorix {

int compareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool prefixMatches(const AtlasEntry& entry, std::string_view typed) {
  return entry.prefix.size() >= typed.size() && std::string_view(entry.prefix).substr(0, typed.size()) == typed;
}

bool rangeContains(const PrefixRange& range, std::string_view typed) {
  return compareBytes(range.low, typed) <= 0 && compareBytes(typed, range.high) <= 0;
}

bool countryMatches(const AtlasEntry& entry, std::string_view typed) {
  if (entry.name.empty()) return false;
  const std::string name = upcasedAscii(entry.name);
  if (typed.size() > name.size()) typed = typed.substr(0, name.size());
  return name.find(typed) != std::string::npos;
}

Candidate candidateFrom(const AtlasEntry& entry) { return {entry.prefix, entry.name, entry.lat, entry.lon}; }

Candidate candidateFrom(const PrefixRange& range) {
  return {range.low + "-" + range.high, range.name, range.lat, range.lon};
}

std::string candidateLine(int number, const Candidate& candidate) {
  const std::string text = candidate.prefix + "  " + candidate.name;
  return formatUsing("## ", {static_cast<double>(number)}) + text.substr(0, 20);
}

}  // namespace quorix
