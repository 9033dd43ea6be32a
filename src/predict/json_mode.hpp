#pragma once
// The batch tool's JSON mode: newline-delimited requests in, one result
// line per request out, in order.  Every prediction is a new engine's, so
// the lines can be answered on several threads, each with its own engine,
// and the output is the same for any number of them.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "predict/json_answerer.hpp"
#include "predict/request_fields.hpp"

namespace quorix {

// Worker threads for `threads` (0: one per core, at least 1).
int jsonWorkerCount(int threads);

// Reads requests until the end of in and answers them on `threads`
// workers (0: one per core; 1: on the calling thread), in input order.
// Blank lines are skipped.  Results are gathered into large writes and
// written out whenever the input has nothing more waiting (once every line
// read so far is answered), so a caller feeding one line at a time gets
// each answer at once.  Returns the exit status: 0, or 1 after a fatal
// error (reported on err), or when any line was answered with an error line.
// inputFd: in's file descriptor, when it has one (then a regular file's end
// is read at once, not first waited for as a caller's pause); outputFd:
// out's (then the answers are written to it directly, in large writes).
int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err, int threads = 1,
                const RequestDefaults& defaults = {}, int inputFd = -1, int outputFd = -1);

// What the requests' missing fields take in a run started with args (the
// tool's arguments: --json, --def, --date and the settings options): the
// defaults file with the options over it, the date given or today, --utc or
// the home's local time now.  Empty, with error set, when --def names a
// file that cannot be used or an option is wrong; a missing or unusable
// shipped defaults file only leaves the settings out (their problem said
// in each complaint about a missing field).
std::optional<RequestDefaults> jsonRequestDefaults(std::span<const std::string> args, std::string& error,
                                                   std::ostream& notes);

}  // namespace quorix
