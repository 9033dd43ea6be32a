#pragma once
// Files by bare name in one directory (the program's current directory).
// A name with a directory part is refused: every file the program uses is
// a bare name.  Rewriting goes through a temporary file in the same
// directory that is synced and renamed over the old one, so a crash or a
// full disk leaves the old file or the new one, never half of one.
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

class FileStore {
 public:
  explicit FileStore(std::string directory = ".");

  // The path of a bare name, or nullopt for a name with a directory part.
  std::optional<std::string> pathOf(const std::string& name) const;

  bool canOpen(const std::string& name) const;  // exists and can be opened for reading
  std::optional<std::string> read(const std::string& name) const;
  bool writeAtomic(const std::string& name, std::string_view bytes) const;
  bool append(const std::string& name, std::string_view bytes) const;

 private:
  std::string directory_;
};

// Writes the bytes to the file at `path` through a temporary file and rename.
bool writeFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace quorix
