#pragma once
// Start-up loading of the DX atlas from QUORIX.ATL and PREFIX.ATL in the
// current directory, with the waiting message and the count line.
#include "atlas/dx_atlas.hpp"
#include "core/data_file_names.hpp"

namespace quorix {

class Platform;

// Waits at the missing-file prompt until each file is there.  A file with
// more records than the table holds, or cut short inside its last record,
// loads what fits and gets a one-line note under the count.
void loadDxAtlas(Platform& platform, DxAtlas& atlas, int capacity = kAtlasCapacity);

}  // namespace quorix
