#include "core/version.hpp"

#include "version_info.hpp"

namespace quorix {

std::string programVersion() { return QUORIX_VERSION; }
std::string programCommit() { return QUORIX_COMMIT; }

std::string versionLine(const std::string& program) {
  std::string line = program + " " + programVersion();
  if (!programCommit().empty()) line += " (commit " + programCommit() + ")";
  return line;
}

}  // namespace quorix
