#pragma once
// QUORIX.DEF on disk: read into the settings on every entry into the
// options menu, rewritten on every accept.
#include "core/records.hpp"

namespace quorix {

class Platform;

// Replaces the settings from the file.  A missing file waits at the
// missing-file prompt; a file that cannot be parsed is named with what is
// wrong, and after a key (the operator having fixed or replaced it) is read
// again.  The settings change only once a whole file has been read.
void readDefaults(Platform& platform, ProgramSettings& settings);

// Replaces the file (only one that is already there) atomically with the
// current settings; a refused write is shown and tried again after a key.
void writeDefaults(Platform& platform, const ProgramSettings& settings);

}  // namespace quorix
