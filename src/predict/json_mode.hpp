#pragma once
// The batch tool's JSON mode: newline-delimited requests in, one result
// line per request out, in order, all through one engine so its working
// storage carries over as in successive predictions of the program.
#include <iosfwd>
#include <string>
#include <string_view>

namespace quorix {

class Engine;
class SeaSources;

// One input line (1-based number lineNo) to one output line, without the
// line end.  fatal is set (and the returned text is the message) when the
// run cannot go on: a sea/land grid file that cannot be used.
std::string jsonResultLine(std::string_view request, long lineNo, Engine& engine, SeaSources& seas, bool& fatal);

// Reads requests until the end of in.  Blank lines are skipped.  Returns
// the exit status: 0, or 1 after a fatal error (reported on err).
int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quorix
