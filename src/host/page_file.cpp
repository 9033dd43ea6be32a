#include "host/page_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "host/file_store.hpp"

namespace quorix {

PageAppend::~PageAppend() {
  if (fd_ >= 0) commit();
}

bool PageAppend::open(const std::string& path) {
  if (fd_ >= 0) commit();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Only a regular file can be cut back; anything else is no printer file.
    error_ = ::fstat(fd_, &st) != 0 ? errno : EINVAL;
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  startSize_ = static_cast<long long>(st.st_size);
  return true;
}

bool PageAppend::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (writeAllBytes(fd_, bytes)) return true;
  error_ = errno;
  abandon();
  return false;
}

bool PageAppend::commit() {
  if (fd_ < 0) return false;
  const bool ok = ::close(fd_) == 0;
  if (!ok) error_ = errno;
  fd_ = -1;
  return ok;
}

void PageAppend::abandon() {
  if (fd_ < 0) return;
  if (::ftruncate(fd_, static_cast<off_t>(startSize_)) != 0 && error_ == 0) error_ = errno;
  ::close(fd_);
  fd_ = -1;
}

PageSpool::PageSpool(std::string directory, std::size_t memoryBytes)
    : directory_(std::move(directory)), memoryBytes_(memoryBytes) {}

PageSpool::~PageSpool() {
  if (fd_ >= 0) ::close(fd_);
}

bool PageSpool::openFile() {
  if (fd_ >= 0) return true;
  if (fileFailed_) return false;
#ifdef O_TMPFILE
  // A file without a name: nothing is left behind, even after kill -9.
  fd_ = ::open(directory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
  if (fd_ < 0) {
    std::string name = directory_ + "/QUORIX.PRN.XXXXXX";
    fd_ = ::mkstemp(name.data());
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) fileFailed_ = true;
  return fd_ >= 0;
}

void PageSpool::write(std::string_view bytes) {
  if (fd_ < 0 && memory_.size() + bytes.size() <= memoryBytes_) {
    memory_.append(bytes);
    return;
  }
  if (fd_ < 0) {
    if (!openFile()) {
      memory_.append(bytes);
      return;
    }
    if (!writeAllBytes(fd_, memory_)) {
      giveUpFile();
      memory_.append(bytes);
      return;
    }
    fileBytes_ = memory_.size();
    memory_.clear();
  }
  if (!writeAllBytes(fd_, bytes)) {
    giveUpFile();
    memory_.append(bytes);
    return;
  }
  fileBytes_ += bytes.size();
}

void PageSpool::giveUpFile() {
  // What the file holds whole comes back into memory, ahead of the rest.
  std::string whole;
  whole.reserve(fileBytes_ + memory_.size());
  forEachChunk(std::size_t{1} << 16, [&whole](std::string_view c) {
    whole.append(c);
    return true;
  });
  ::close(fd_);
  fd_ = -1;
  fileBytes_ = 0;
  fileFailed_ = true;
  memory_ = std::move(whole);
}

bool PageSpool::forEachChunk(std::size_t chunkBytes, const std::function<bool(std::string_view)>& take) const {
  chunkBytes = std::max<std::size_t>(chunkBytes, 1);
  if (fd_ >= 0 && fileBytes_ > 0) {
    std::string buffer(std::min(chunkBytes, fileBytes_), '\0');
    std::size_t at = 0;
    while (at < fileBytes_) {
      const std::size_t want = std::min(buffer.size(), fileBytes_ - at);
      const ssize_t n = ::pread(fd_, buffer.data(), want, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
      if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    }
  }
  for (std::size_t at = 0; at < memory_.size(); at += chunkBytes) {
    if (!take(std::string_view(memory_).substr(at, chunkBytes))) return false;
  }
  return true;
}

void PageSpool::clear() {
  memory_.clear();
  if (fd_ >= 0) {
    if (::ftruncate(fd_, 0) != 0) {
      ::close(fd_);
      fd_ = -1;
    } else {
      ::lseek(fd_, 0, SEEK_SET);
    }
  }
  fileBytes_ = 0;
  fileFailed_ = false;
}

}  // namespace quorix
