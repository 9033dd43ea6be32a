#pragma once
// Which atlas entries and ranges a typed text finds.  The typed text is
// already upper-cased (upcaseAscii); stored texts are compared as stored.
// Comparisons are byte by byte, a text that is the leading part of a longer
// one being the smaller.
#include <string>
#include <string_view>

#include "atlas/dx_atlas.hpp"
#include "core/records.hpp"

namespace quorix {

// <0, 0, >0 as a sorts before, equal to or after b, bytes taken unsigned.
int compareBytes(std::string_view a, std::string_view b);

// The stored prefix begins with the whole typed text (empty finds all).
bool prefixMatches(const AtlasEntry& entry, std::string_view typed);

// The typed text begins with the whole stored prefix, as a full call sign
// begins with its prefix ("EA8ABC" with "EA8").  An empty prefix begins
// nothing.
bool prefixBegins(const AtlasEntry& entry, std::string_view typed);

// The part of a typed call sign that tells its place.  Without a "/" the
// text itself.  Otherwise the parts between the strokes, less the empty
// ones and the portable marks (P, M, MM, AM, QRP, A, a single digit); of
// those left the shortest, the first of equal ones, since a prefix written
// beside a call is shorter than the call: "EA8/G4ABC" and "G4ABC/EA8" give
// "EA8", "G4ABC/P" gives "G4ABC".  A text of nothing but marks stays as it is.
std::string callSignPlaceText(std::string_view typed);

// low <= typed <= high: a typed text equal to the high bound is inside, a
// longer one that begins with it is above.
bool rangeContains(const PrefixRange& range, std::string_view typed);

// The typed text, cut to the name's length when longer, occurs in the
// upper-cased name.  An entry without a name is never found.
bool countryMatches(const AtlasEntry& entry, std::string_view typed);

// Same name and position: one place, listed once however many prefixes
// stand for it.
bool samePlace(const Candidate& a, const Candidate& b);

// Candidates as listed: longitude still west-positive.
Candidate candidateFrom(const AtlasEntry& entry);
Candidate candidateFrom(const PrefixRange& range);  // prefix "low-high"

// "## " with the number, then the first 20 characters of prefix, two
// blanks and name.
std::string candidateLine(int number, const Candidate& candidate);

}  // namespace quorix
