#pragma once
// A core header that reaches up to the shell: the floor check must name it.
#include "shell/program_context.hpp"
#include "core/records.hpp"
