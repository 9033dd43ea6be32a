#pragma once
// The amateur-radio country file cty.csv, as far as the data checks need
// it: each entity's primary prefix, name and position, and the prefixes
// that stand for it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorix::test {

inline constexpr const char* kCtyPath = "/usr/share/hamradio-files/cty.csv";

struct CtyEntity {
  std::string primary;  // as written: "*TA1", "3D2/c"
  std::string name;
  float lat = 0.0f;  // north-positive
  float lon = 0.0f;  // west-positive
  std::vector<std::string> aliases;  // the prefixes listed for it, overrides dropped, exact calls left out
  std::vector<std::string> exactCalls;  // the whole calls listed for it ("=3Y0J"), without the mark and overrides
};

class CtyFile {
 public:
  static std::optional<CtyFile> load(const std::string& path = kCtyPath);

  const std::vector<CtyEntity>& entities() const { return entities_; }

  // The entity names a call-sign prefix text stands for: the entity of the
  // longest listed prefix that begins the text; when none does, every
  // entity with a listed prefix beginning with the text (so "TN" finds the
  // entity that lists TN0..TN9).  Empty when the file knows nothing of it.
  std::set<std::string> resolve(const std::string& text) const;

  // The entity of a primary prefix as an operator types it ("3D2C" for
  // "3D2/c"); null when none has it.
  const CtyEntity* byTypedPrimary(const std::string& typed) const;

 private:
  std::vector<CtyEntity> entities_;
  std::map<std::string, std::string> prefixOwner_;  // listed prefix -> entity name
};

}  // namespace quorix::test
