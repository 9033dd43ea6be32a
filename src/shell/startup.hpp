#pragma once
// The program's start-up chain, in order, ending in the main loop.
#include "shell/program_services.hpp"

namespace quorix {

struct ProgramContext;

// Colours, key handlers, title, atlas, cache check, options menu, real time,
// then the main loop; returns only through ProgramExit.
[[noreturn]] void runProgram(ProgramContext& ctx, ProgramServices services);

}  // namespace quorix
