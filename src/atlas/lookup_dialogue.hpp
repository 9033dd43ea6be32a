#pragma once
// The prefix and country lookups as the operator sees them: a prompt in the
// side panel left of the map (rows 5 to the row above the function-key bar,
// columns 1-24), the candidates page by page, and a choice by number.  The
// choice is left in the run state's candidate list with its longitude
// turned east-positive; the result is its slot number, or -1 when nothing
// was found.  A selection answer that names no listed candidate is asked
// for again on the same row.
#include "atlas/dx_atlas.hpp"

namespace quorix {

struct ProgramContext;

int lookupByPrefix(ProgramContext& ctx, const DxAtlas& atlas);
int lookupByCountry(ProgramContext& ctx, const DxAtlas& atlas);

}  // namespace quorix
