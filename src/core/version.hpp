#pragma once
// The program's version, from the build: "7.1", and the commit it was built
// from when the source was a git checkout ("" otherwise).
#include <string>

namespace quorix {

std::string programVersion();
std::string programCommit();

// The first line of --version: "PROGRAM 7.1 (commit 0123456789)".
std::string versionLine(const std::string& program);

}  // namespace quorix
