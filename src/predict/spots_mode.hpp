#pragma once
// The batch tool's DX cluster mode: spots from recorded cluster lines
// (--spots FILE, or - for standard input) or from a node (--cluster
// HOST:PORT --call CALL), each judged from the home of the settings and
// written as one JSON line as soon as it is read.
#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace quorix {

bool isSpotsCommand(std::span<const std::string> args);

// in is read for --spots -.  Exit status as the other modes: 0 done, 1 a
// file could not be read, 2 a usage error.
int runSpotsTool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

std::string spotsHelpText();

}  // namespace quorix
