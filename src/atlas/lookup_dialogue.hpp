#pragma once
// The prefix and country lookups as the operator sees them: a prompt in the
// side panel left of the map (rows 5 to the row above the function-key bar,
// columns 1-24), the candidates page by page, and a choice by number.  The
// choice is left in the run state's candidate list with its longitude
// turned east-positive; the result is its slot number, or -1 when nothing
// was found.  A selection answer that names no listed candidate is asked
// for again on the same row.
#include "atlas/dx_atlas.hpp"
#include "core/records.hpp"

namespace quorix {

class Platform;

// textRows is the graphics mode's row count: the panel ends above the
// function-key bar and the page size follows it.
int lookupByPrefix(Platform& platform, int textRows, CandidateList& candidates, const DxAtlas& atlas);
int lookupByCountry(Platform& platform, int textRows, CandidateList& candidates, const DxAtlas& atlas);

}  // namespace quorix
