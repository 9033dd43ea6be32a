#pragma once
// Files by bare name in one directory (the program's current directory).
// A name with a directory part is refused: every file the program uses is
// a bare name.  Rewriting goes through a temporary file in the same
// directory that is synced and renamed over the old one, so a crash or a
// full disk leaves the old file or the new one, never half of one.
//
// Every data file is read through readDataFile: it must be a regular file
// no larger than its format allows, checked on the open descriptor before a
// byte is read.  The open itself never blocks (a FIFO is opened
// non-blocking and then refused), so no name can hang the program or fill
// its memory.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quorix {

// Largest data file read when the caller names no format limit.
inline constexpr std::size_t kDefaultDataFileLimit = std::size_t{64} << 20;

enum class DataFileProblem { none, missing, notRegular, tooLarge, unreadable };

struct DataFileRead {
  std::optional<std::string> bytes;  // the whole file when problem is none
  DataFileProblem problem = DataFileProblem::none;
};

// The file at `path` when it is a regular file of at most maxBytes bytes.
DataFileRead readDataFile(const std::string& path, std::size_t maxBytes = kDefaultDataFileLimit);

// Why a file cannot be used, as a short lower-case phrase for messages
// ("not a regular file", "larger than 1048576 bytes").
std::string dataFileProblemText(DataFileProblem problem, std::size_t maxBytes);

class FileStore {
 public:
  explicit FileStore(std::string directory = ".");

  // The path of a bare name, or nullopt for a name with a directory part.
  std::optional<std::string> pathOf(const std::string& name) const;
  const std::string& directory() const { return directory_; }

  // Exists and is not a directory (a FIFO or a device is there, and is
  // refused when read).
  bool canOpen(const std::string& name) const;
  std::optional<std::string> read(const std::string& name, std::size_t maxBytes = kDefaultDataFileLimit) const;
  DataFileRead readData(const std::string& name, std::size_t maxBytes = kDefaultDataFileLimit) const;
  bool writeAtomic(const std::string& name, std::string_view bytes) const;
  bool append(const std::string& name, std::string_view bytes) const;

  // Removes the temporary files (NAME.XXXXXX) a rewrite of one of `names`
  // left when its program was killed in the middle of it: one no process
  // holds locked (writers lock theirs while they write) and older than a
  // minute.  Another program's rewrite in progress is left alone.  Returns
  // how many were removed.
  int removeStaleTemporaries(std::initializer_list<std::string_view> names) const;

 private:
  std::string directory_;
};

// A new temporary file beside `path` (PATH.XXXXXX, made exclusively: never
// an existing file or a link), locked for as long as the descriptor is
// open; -1 on failure.  `temporary` gets its name.
int createTemporaryBeside(const std::string& path, std::string& temporary);

// mkstemp makes a temporary private: this gives it the permissions a new
// file would get (0666 less the umask) before it takes a file's place.
void givePermissionsOfANewFile(int fd);

// Removes the temporaries (PATH.XXXXXX) beside `path` that their writers
// left, by the rule of FileStore::removeStaleTemporaries; how many.
int removeAbandonedTemporaries(const std::string& path);

// Writes the bytes to the file at `path` through a temporary file and rename.
bool writeFileReplacing(const std::string& path, std::string_view bytes);

// Makes the file at `path` with the bytes only when no file of that name is
// there, whole or not at all (a temporary file linked to the name); false
// with alreadyThere set when one was there.
bool writeFileIfAbsent(const std::string& path, std::string_view bytes, bool& alreadyThere);

// An output file named by the operator: a regular file (or a new name) is
// replaced through a temporary beside it and a rename, so a failure (a full
// disk) leaves the old file whole; a link's target is the file replaced; a
// device or a FIFO (/dev/stdout) is written as it is.
bool writeOutputFile(const std::string& path, std::string_view bytes);

// Writes all bytes to the descriptor; false on any failure (errno set).
bool writeAllBytes(int fd, std::string_view bytes);

}  // namespace quorix
