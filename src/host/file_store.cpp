#include "host/file_store.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace quorix {
namespace {

// The characters mkstemp puts in place of the six X.
bool isTemporarySuffix(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// A temporary younger than this is never taken for a stale one: it covers
// the moment between its making and its writer's lock.
constexpr int kStaleTemporaryAgeSeconds = 60;

// Whether the temporary at `path` was left by a writer that is gone: no
// process holds its lock (a writer locks it for as long as it writes) and
// it is older than any write in progress could leave it.  Removes it then.
bool removeWhenAbandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool removed = false;
  struct stat st {};
  struct stat named {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::time(nullptr) - st.st_mtime >= kStaleTemporaryAgeSeconds &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 && named.st_ino == st.st_ino &&
      named.st_dev == st.st_dev)
    removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

void givePermissionsOfANewFile(int fd) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

int createTemporaryBeside(const std::string& path, std::string& temporary) {
  temporary = path + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // Held until the descriptor is closed: a program starting meanwhile sees
  // that the temporary is being written and leaves it alone.
  ::flock(fd, LOCK_EX);
  return fd;
}

bool writeAllBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

DataFileRead readDataFile(const std::string& path, std::size_t maxBytes) {
  DataFileRead result;
  // Non-blocking, so that opening a FIFO with no writer returns at once;
  // the descriptor is then checked before anything is read from it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.problem = errno == ENOENT || errno == ENOTDIR ? DataFileProblem::missing : DataFileProblem::unreadable;
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.problem = DataFileProblem::unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    result.problem = DataFileProblem::notRegular;
  } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    result.problem = DataFileProblem::tooLarge;
  }
  if (result.problem != DataFileProblem::none) {
    ::close(fd);
    return result;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // The file may grow while it is read: never more than the limit and one
  // byte to tell that it did.
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.problem = DataFileProblem::unreadable;
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (result.problem != DataFileProblem::none) return result;
  if (have > maxBytes) {
    result.problem = DataFileProblem::tooLarge;
    return result;
  }
  bytes.resize(have);
  result.bytes = std::move(bytes);
  return result;
}

std::string dataFileProblemText(DataFileProblem problem, std::size_t maxBytes) {
  switch (problem) {
    case DataFileProblem::none: return "";
    case DataFileProblem::missing: return "not there";
    case DataFileProblem::notRegular: return "not a regular file";
    case DataFileProblem::tooLarge: return "larger than " + std::to_string(maxBytes) + " bytes";
    case DataFileProblem::unreadable: return "cannot be read";
  }
  return "";
}

FileStore::FileStore(std::string directory) : directory_(directory.empty() ? "." : std::move(directory)) {}

std::optional<std::string> FileStore::pathOf(const std::string& name) const {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::nullopt;
  return directory_ + "/" + name;
}

bool FileStore::canOpen(const std::string& name) const {
  const auto path = pathOf(name);
  if (!path) return false;
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  const bool present = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return present;
}

DataFileRead FileStore::readData(const std::string& name, std::size_t maxBytes) const {
  const auto path = pathOf(name);
  if (!path) return DataFileRead{std::nullopt, DataFileProblem::missing};
  DataFileRead r = readDataFile(*path, maxBytes);
  // A directory of that name is no file at all, as canOpen says.
  if (r.problem == DataFileProblem::notRegular && !canOpen(name)) r.problem = DataFileProblem::missing;
  return r;
}

std::optional<std::string> FileStore::read(const std::string& name, std::size_t maxBytes) const {
  return readData(name, maxBytes).bytes;
}

bool FileStore::writeAtomic(const std::string& name, std::string_view bytes) const {
  const auto path = pathOf(name);
  return path && writeFileReplacing(*path, bytes);
}

bool FileStore::append(const std::string& name, std::string_view bytes) const {
  const auto path = pathOf(name);
  if (!path) return false;
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = writeAllBytes(fd, bytes);
  return ::close(fd) == 0 && ok;
}

int FileStore::removeStaleTemporaries(std::initializer_list<std::string_view> names) const {
  DIR* dir = ::opendir(directory_.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry(e->d_name);
    for (std::string_view name : names) {
      if (entry.size() != name.size() + 7 || entry.substr(0, name.size()) != name || entry[name.size()] != '.' ||
          !isTemporarySuffix(entry.substr(name.size() + 1)))
        continue;
      if (removeWhenAbandoned(directory_ + "/" + std::string(entry))) ++removed;
    }
  }
  ::closedir(dir);
  return removed;
}

int removeAbandonedTemporaries(const std::string& path) {
  const std::filesystem::path named(path);
  const std::string name = named.filename().string();
  const std::string folder = named.parent_path().string();
  return FileStore(folder).removeStaleTemporaries({name});
}

bool writeFileReplacing(const std::string& path, std::string_view bytes) {
  std::string temp;
  const int fd = createTemporaryBeside(path, temp);
  if (fd < 0) return false;
  // mkstemp makes the file private: a rewritten file keeps the permissions
  // of the one it replaces, a new one gets those a new file would.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    givePermissionsOfANewFile(fd);
  }
  // Renamed while still locked, so no other program ever sees it unlocked
  // under its temporary name.
  bool ok = writeAllBytes(fd, bytes) && ::fsync(fd) == 0 && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool writeFileIfAbsent(const std::string& path, std::string_view bytes, bool& alreadyThere) {
  alreadyThere = false;
  std::string temp;
  const int fd = createTemporaryBeside(path, temp);
  if (fd < 0) return false;
  givePermissionsOfANewFile(fd);
  bool ok = writeAllBytes(fd, bytes) && ::fsync(fd) == 0;
  // A hard link is made only where no file is: of several programs seeding
  // at once one makes the file, the others find it there.
  if (ok && ::link(temp.c_str(), path.c_str()) != 0) {
    alreadyThere = errno == EEXIST;
    ok = false;
  }
  ::unlink(temp.c_str());
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool writeOutputFile(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  const std::filesystem::path named(path);
  const std::filesystem::file_status status = std::filesystem::status(named, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A device or a FIFO (/dev/stdout, a pipe's name) takes the bytes as they are.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    const bool ok = writeAllBytes(fd, bytes);
    return ::close(fd) == 0 && ok;
  }
  // A link is followed: the file it names is the one replaced.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(named, ec))) return writeFileReplacing(path, bytes);
  const std::filesystem::path target = std::filesystem::weakly_canonical(named, ec);
  return !ec && writeFileReplacing(target.string(), bytes);
}

}  // namespace quorix
