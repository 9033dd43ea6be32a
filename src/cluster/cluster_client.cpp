#include "cluster/cluster_client.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string>

#include "cluster/cluster_lines.hpp"

namespace quorix {
namespace {

constexpr unsigned char kTelnetIac = 255;

std::string lower(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A non-blocking connect to one address, waited for with poll so a stop
// or the timeout ends it.
int connectWithin(const addrinfo& address, std::chrono::milliseconds timeout, int wakeFd) {
  int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) return -1;
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS) {
    closeFd(fd);
    return -1;
  }
  pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
  if (::poll(fds, 2, static_cast<int>(timeout.count())) <= 0 || (fds[1].revents & POLLIN) != 0) {
    closeFd(fd);
    return -1;
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) closeFd(fd);
  return fd;
}

}  // namespace

std::optional<ClusterEndpoint> parseClusterEndpoint(std::string_view text) {
  std::string_view host;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || text.find(':') != colon) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  const bool hostOk = !host.empty() && host.size() <= 253 && std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
  });
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (!hostOk || port.empty() || error != std::errc() || end != port.data() + port.size() || value == 0 ||
      value > 65535) {
    return std::nullopt;
  }
  return ClusterEndpoint{std::string(host), static_cast<std::uint16_t>(value)};
}

bool looksLikeLoginPrompt(std::string_view partialLine) {
  std::string text = lower(partialLine);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  if (text.empty() || text.back() != ':' || text.size() > 80) return false;
  return text.find("login") != std::string::npos || text.find("call") != std::string::npos;
}

ClusterLink::ClusterLink(ClusterLinkOptions options) : options_(std::move(options)) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

ClusterLink::~ClusterLink() {
  thread_.request_stop();
  if (wakeWrite_ >= 0) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &byte, 1);
  }
  if (thread_.joinable()) thread_.join();
  closeFd(wakeRead_);
  closeFd(wakeWrite_);
}

ClusterLinkNews ClusterLink::takeNews() {
  std::lock_guard lock(mutex_);
  ClusterLinkNews news;
  news.lines.assign(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
  lines_.clear();
  news.notes = std::move(notes_);
  notes_.clear();
  news.droppedLines = dropped_;
  dropped_ = 0;
  return news;
}

bool ClusterLink::connected() const {
  std::lock_guard lock(mutex_);
  return connected_;
}

void ClusterLink::note(std::string text) {
  std::lock_guard lock(mutex_);
  if (notes_.size() < 64) notes_.push_back(std::move(text));
}

void ClusterLink::queueLine(std::string line) {
  std::lock_guard lock(mutex_);
  if (lines_.size() >= options_.queuedLinesLimit) {
    lines_.pop_front();
    ++dropped_;
  }
  lines_.push_back(std::move(line));
}

void ClusterLink::run(const std::stop_token& stop) {
  const std::string where = options_.endpoint.host + ":" + std::to_string(options_.endpoint.port);
  auto retry = options_.firstRetry;
  while (!stop.stop_requested()) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options_.endpoint.port);
    int fd = -1;
    const int lookup = ::getaddrinfo(options_.endpoint.host.c_str(), port.c_str(), &hints, &found);
    if (lookup != 0) {
      note("cluster " + where + ": the name could not be looked up (" + ::gai_strerror(lookup) + ")");
    } else {
      for (const addrinfo* a = found; a != nullptr && fd < 0 && !stop.stop_requested(); a = a->ai_next) {
        fd = connectWithin(*a, options_.connectTimeout, wakeRead_);
      }
      ::freeaddrinfo(found);
      if (fd < 0 && !stop.stop_requested()) note("cluster " + where + ": could not connect");
    }
    if (fd >= 0) {
      {
        std::lock_guard lock(mutex_);
        connected_ = true;
      }
      note("cluster " + where + ": connected");
      retry = options_.firstRetry;
      session(stop, fd);
      closeFd(fd);
      {
        std::lock_guard lock(mutex_);
        connected_ = false;
      }
      if (stop.stop_requested()) break;
    }
    note("cluster " + where + ": link down, trying again in " + std::to_string((retry.count() + 999) / 1000) + " s");
    pollfd wake{wakeRead_, POLLIN, 0};
    if (::poll(&wake, 1, static_cast<int>(retry.count())) > 0) break;
    retry = std::min(retry * 2, options_.longestRetry);
  }
}

// Reads the node's bytes into lines until the link drops or a stop comes.
// Telnet negotiation is dropped (the node is content with a raw link), and
// a line that grows past any line of the protocol is thrown away whole.
void ClusterLink::session(const std::stop_token& stop, int fd) {
  std::string partial;
  bool discarding = false;
  bool loggedIn = false;
  int telnetSkip = 0;
  char buffer[4096];
  while (!stop.stop_requested()) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (::poll(fds, 2, 1000) < 0 && errno != EINTR) return;
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got == 0) return;
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return;
    }
    for (ssize_t i = 0; i < got; ++i) {
      const auto byte = static_cast<unsigned char>(buffer[i]);
      if (telnetSkip > 0) {
        // IAC WILL/WONT/DO/DONT take one option byte after the command.
        telnetSkip = (telnetSkip == 2 && byte >= 251 && byte <= 254) ? 1 : 0;
        continue;
      }
      if (byte == kTelnetIac) {
        telnetSkip = 2;
        continue;
      }
      if (byte == '\n') {
        if (!discarding) {
          while (!partial.empty() && partial.back() == '\r') partial.pop_back();
          queueLine(std::move(partial));
        }
        partial.clear();
        discarding = false;
        continue;
      }
      if (discarding) continue;
      partial += static_cast<char>(byte);
      if (partial.size() > kMaxClusterLineLength) {
        partial.clear();
        discarding = true;
      }
    }
    if (!loggedIn && looksLikeLoginPrompt(partial)) {
      const std::string answer = options_.call + "\r\n";
      if (::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(answer.size())) return;
      loggedIn = true;
      partial.clear();
    }
  }
}

}  // namespace quorix
