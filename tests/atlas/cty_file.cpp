#include "cty_file.hpp"

#include <fstream>
#include <sstream>

namespace quorix::test {
namespace {

std::vector<std::string> splitFields(const std::string& line, std::size_t count) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (fields.size() + 1 < count) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) break;
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// "AA0(4)[7]" -> "AA0": zone, position and offset overrides dropped.
std::string bareAlias(const std::string& alias) {
  std::string out;
  for (char c : alias) {
    if (c == '(' || c == '[' || c == '<' || c == '{' || c == '~' || c == ';') break;
    out += c;
  }
  return out;
}

}  // namespace

std::optional<CtyFile> CtyFile::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  CtyFile file;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto fields = splitFields(line, 10);
    if (fields.size() < 10) continue;
    CtyEntity entity{fields[0], fields[1], std::stof(fields[6]), std::stof(fields[7]), {}, {}};
    std::istringstream aliases(fields[9]);
    std::string alias;
    while (aliases >> alias) {
      if (alias.front() == '=') {  // a whole call sign, not a prefix
        entity.exactCalls.push_back(bareAlias(alias.substr(1)));
        continue;
      }
      const std::string bare = bareAlias(alias);
      if (bare.empty()) continue;
      file.prefixOwner_.emplace(bare, entity.name);
      entity.aliases.push_back(bare);
    }
    file.entities_.push_back(std::move(entity));
  }
  return file;
}

std::set<std::string> CtyFile::resolve(const std::string& text) const {
  for (std::size_t n = text.size(); n > 0; --n) {
    const auto it = prefixOwner_.find(text.substr(0, n));
    if (it != prefixOwner_.end()) return {it->second};
  }
  std::set<std::string> owners;
  for (auto it = prefixOwner_.lower_bound(text); it != prefixOwner_.end() && it->first.rfind(text, 0) == 0; ++it) {
    owners.insert(it->second);
  }
  return owners;
}

const CtyEntity* CtyFile::byTypedPrimary(const std::string& typed) const {
  for (const CtyEntity& e : entities_) {
    std::string p;
    for (char c : e.primary) {
      if (c == '*' || c == '/') continue;
      p += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (p == typed) return &e;
  }
  return nullptr;
}

}  // namespace quorix::test
