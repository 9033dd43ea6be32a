#pragma once
// The two ways a printed page reaches a file without ever being held whole
// in memory, and without ever leaving half of it behind:
// - PageAppend appends one page to a file in chunks and, when a write
//   fails (full disk, file-size limit), cuts the file back to the size it
//   had before the page, so a page is in the file whole or not at all;
// - PageSpool holds one page for a target that takes it only at the page's
//   end (a print command, a path with the default file to fall back on):
//   in memory up to a limit, beyond it in an unnamed temporary file.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorix {

class PageAppend {
 public:
  PageAppend() = default;
  ~PageAppend();
  PageAppend(const PageAppend&) = delete;
  PageAppend& operator=(const PageAppend&) = delete;

  bool open(const std::string& path);  // false when it cannot be opened for appending
  bool isOpen() const { return fd_ >= 0; }
  // False when the bytes could not all be written; the file is then back at
  // its size before the page and closed.
  bool write(std::string_view bytes);
  bool commit();                        // the page is complete: close the file
  void abandon();                       // cut the file back to its size before the page and close it
  int error() const { return error_; }  // errno of the last failure

 private:
  int fd_ = -1;
  long long startSize_ = 0;
  int error_ = 0;
};

class PageSpool {
 public:
  PageSpool(std::string directory, std::size_t memoryBytes);
  ~PageSpool();
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // Keeps the bytes; past the memory limit they go to the temporary file
  // (or stay in memory when no temporary file can be made).
  void write(std::string_view bytes);
  std::size_t size() const { return fileBytes_ + memory_.size(); }
  bool empty() const { return size() == 0; }
  bool spilled() const { return fd_ >= 0 && fileBytes_ > 0; }
  // Hands the page on in order, in pieces of at most chunkBytes; stops and
  // returns false as soon as `take` does (or the temporary file fails).
  bool forEachChunk(std::size_t chunkBytes, const std::function<bool(std::string_view)>& take) const;
  void clear();

 private:
  bool openFile();
  void giveUpFile();  // the temporary file failed: the page goes on in memory

  std::string directory_;
  std::size_t memoryBytes_;
  std::string memory_;
  int fd_ = -1;
  std::size_t fileBytes_ = 0;
  bool fileFailed_ = false;
};

}  // namespace quorix
