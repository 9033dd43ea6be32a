#include "predict/request_lines.hpp"

#include <poll.h>

#include <algorithm>
#include <cstring>
#include <streambuf>

namespace quorix {

namespace {
constexpr std::size_t kBlock = std::size_t{64} * 1024;
}  // namespace

RequestLines::RequestLines(std::istream& in, std::size_t maxLineBytes)
    : in_(in), buf_(kBlock + kLinePadding), maxLineBytes_(maxLineBytes) {}

bool RequestLines::mustWait() {
  if (atEnd_) return false;
  scanned_ = std::max(scanned_, begin_);
  if (std::memchr(buf_.data() + scanned_, '\n', end_ - scanned_) != nullptr) return false;
  scanned_ = end_;
  if (in_.rdbuf()->in_avail() != 0) return false;
  if (fd_ < 0) return true;
  pollfd ready{};
  ready.fd = fd_;
  ready.events = POLLIN;
  // Readable, at its end or failed: a read returns at once.
  return ::poll(&ready, 1, 0) <= 0;
}

bool RequestLines::moreWaiting() {
  if (atEnd_) return false;
  scanned_ = std::max(scanned_, begin_);
  if (std::memchr(buf_.data() + scanned_, '\n', end_ - scanned_) != nullptr) return true;
  scanned_ = end_;
  return in_.rdbuf()->in_avail() > 0;
}

bool RequestLines::fill() {
  if (atEnd_) return false;
  // Keep the unfinished line at the front, and room for a block after it.
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= std::min(scanned_, begin_);
    begin_ = 0;
  }
  if (buf_.size() - end_ < kBlock + kLinePadding) buf_.resize(std::max(buf_.size() * 2, end_ + kBlock + kLinePadding));
  std::streambuf& sb = *in_.rdbuf();
  std::streamsize avail = sb.in_avail();
  if (avail == 0) {
    // Nothing buffered: wait for one read of whatever the input has.
    if (sb.sgetc() == std::char_traits<char>::eof()) {
      atEnd_ = true;
      return false;
    }
    avail = sb.in_avail();
  }
  if (avail < 0) {
    atEnd_ = true;
    return false;
  }
  const auto want = static_cast<std::streamsize>(std::min<std::size_t>(static_cast<std::size_t>(avail), kBlock));
  const std::streamsize got = sb.sgetn(buf_.data() + end_, std::max<std::streamsize>(want, 1));
  if (got <= 0) {
    atEnd_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

bool RequestLines::next(std::string_view& line) {
  overlong_ = false;
  while (true) {
    scanned_ = std::max(scanned_, begin_);
    const void* nl = std::memchr(buf_.data() + scanned_, '\n', end_ - scanned_);
    if (nl != nullptr) {
      const auto stop = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data());
      line = std::string_view(buf_.data() + begin_, stop - begin_);
      begin_ = stop + 1;
      scanned_ = begin_;
      break;
    }
    scanned_ = end_;
    // Past the limit (and a CR) the line is dropped as it comes, up to its
    // line end, so the buffer never holds more than the limit and a block.
    if (end_ - begin_ > maxLineBytes_ + 1) {
      overlong_ = true;
      begin_ = end_ = scanned_ = 0;
    }
    if (!fill()) {
      if (begin_ == end_ && !overlong_) return false;
      // A last line without a line end.
      line = std::string_view(buf_.data() + begin_, end_ - begin_);
      begin_ = scanned_ = end_;
      break;
    }
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > maxLineBytes_) overlong_ = true;
  if (overlong_) line = {};
  return true;
}

}  // namespace quorix
