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

class RequestLines {
 public:
  explicit RequestLines(std::istream& in);

  // The next line without its line end (LF, or CR LF), or false at the end
  // of the input.  The view holds until the next call.
  bool next(std::string_view& line);

  // True when the next line cannot be had without waiting for the input
  // (a caller at a terminal or pipe that has sent all it has for now).
  bool mustWait();

 private:
  bool fill();  // more input into the buffer; false at its end

  std::istream& in_;
  std::vector<char> buf_;
  std::size_t begin_ = 0, end_ = 0;
  std::size_t scanned_ = 0;  // [begin_, scanned_) holds no line end
  bool atEnd_ = false;
};

}  // namespace quorix
