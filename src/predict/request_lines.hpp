#pragma once
// The batch tool's input, line by line, read in large blocks.  Each line is
// handed out in place with kLinePadding readable bytes after it, as the fast
// request reader needs, so no line is copied.
#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

#include "predict/request_reader.hpp"

namespace quorix {

// Longest request line read (2 MiB: a request is a few hundred bytes, and
// one with a megabyte of padding is still read); a longer one is skipped to
// its line end without being held, and reported as overlong.
inline constexpr std::size_t kMaxRequestLineBytes = std::size_t{2} << 20;

class RequestLines {
 public:
  explicit RequestLines(std::istream& in, std::size_t maxLineBytes = kMaxRequestLineBytes);

  // The next line without its line end (LF, or CR LF), or false at the end
  // of the input.  The view holds until the next call.
  bool next(std::string_view& line);
  // The line last handed out was longer than the limit: its view is empty
  // and its bytes were never kept (memory stays within the limit and a block).
  bool overlong() const { return overlong_; }

  // True when the next line cannot be had without waiting for the input
  // (a caller at a terminal or pipe that has sent all it has for now).
  bool mustWait();

  // True when more input is there to be read now: a line end in the
  // buffer, or bytes the input has ready (not a file's end).
  bool moreWaiting();

  // The input's file descriptor, when it has one: then an input with
  // nothing buffered is asked whether a read would wait, so a regular file,
  // or a pipe whose writer has closed it, is never taken for a caller that
  // has sent all it has for now.
  void readinessFrom(int fd) { fd_ = fd; }

 private:
  bool fill();  // more input into the buffer; false at its end

  std::istream& in_;
  std::vector<char> buf_;
  std::size_t begin_ = 0, end_ = 0;
  std::size_t scanned_ = 0;  // [begin_, scanned_) holds no line end
  bool atEnd_ = false;
  std::size_t maxLineBytes_;
  bool overlong_ = false;
  int fd_ = -1;
};

}  // namespace quorix
