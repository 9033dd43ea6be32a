#pragma once
// A TCP server on the loopback address for tests of network clients: it
// takes one connection at a time, plays a script of steps (send text,
// wait for a line from the client, pause, hang up) and records the lines
// the client sent.  Port 0 lets the system choose; `port()` tells it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorix::test {

class LoopbackLineServer {
 public:
  // Called once per accepted connection with its socket and number (0, 1, ...).
  using Session = std::function<void(LoopbackLineServer&, int fd, int connection)>;

  explicit LoopbackLineServer(Session session) : session_(std::move(session)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    // A server that could not listen would leave every test of it hanging
    // on a dead port: say so at once.
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 4) != 0) {
      if (listen_ >= 0) ::close(listen_);
      throw std::runtime_error("loopback test server: cannot listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackLineServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
  }
  LoopbackLineServer(const LoopbackLineServer&) = delete;
  LoopbackLineServer& operator=(const LoopbackLineServer&) = delete;

  std::uint16_t port() const { return port_; }
  int connections() const { return connections_; }
  bool stopping() const { return stop_; }

  static void send(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  // The next line the client sends (without its line end), or "" after the timeout.
  std::string readLine(int fd, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char c = 0;
      if (::recv(fd, &c, 1, 0) <= 0) break;
      if (c == '\n') break;
      if (c != '\r') line += c;
    }
    std::lock_guard lock(mutex_);
    received_.push_back(line);
    return line;
  }
  std::vector<std::string> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      session_(*this, fd, connections_.fetch_add(1));
      ::close(fd);
    }
  }

  Session session_;
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  std::thread thread_;
};

}  // namespace quorix::test
