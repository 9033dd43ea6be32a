#pragma once
// A text cut at a separator: the lines of an output, the fields of a CSV row.
#include <sstream>
#include <string>
#include <vector>

namespace quorix::test {

// The parts between the separators; a last separator leaves no empty part.
inline std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

}  // namespace quorix::test
