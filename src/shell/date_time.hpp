#pragma once
// The date and time that the terminator and every prediction use: typed by
// the operator (fixed mode) or taken from the system clock (real time).
#include <string>
#include <string_view>

#include "core/records.hpp"
#include "prediction/date_time_text.hpp"

namespace quorix {

struct ProgramContext;

// Prompts "Date (MM-DD) " and "Time (HH:MM) "; an empty answer takes the
// system clock, an answer out of range is asked for again.
void enterDateTime(ProgramContext& ctx);

void takeSystemDateTime(ProgramContext& ctx);

}  // namespace quorix
