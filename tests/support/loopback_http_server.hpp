#pragma once
// An HTTP server on the loopback address for tests of the solar fetch: it
// serves a folder of fixture files under /ok/, and the same files through
// routes that fail as servers do: /slow/ (answers after 1.5 s), /cut/ (a
// body cut off halfway), /html/ (not JSON), /503/ (an error status),
// /huge/ (an endless body).  It counts the requests it was sent.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace quorix::test {

class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    server_.Get("/ok/(.*)", [this](const httplib::Request& rq, httplib::Response& res) {
      ++requests_;
      const std::string body = fileText(rq.matches[1]);
      if (body.empty()) res.status = 404;
      else res.set_content(body, "application/json");
    });
    server_.Get("/slow/(.*)", [this](const httplib::Request& rq, httplib::Response& res) {
      ++requests_;
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content(fileText(rq.matches[1]), "application/json");
    });
    server_.Get("/cut/(.*)", [this](const httplib::Request& rq, httplib::Response& res) {
      ++requests_;
      const std::string body = fileText(rq.matches[1]);
      res.set_content_provider(body.size(), "application/json",
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write(body.data(), body.size() / 2);
                                 return offset == 0;  // false: the connection is dropped
                               });
    });
    server_.Get("/html/(.*)", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_content("<html><body>Service Unavailable</body></html>", "text/html");
    });
    server_.Get("/503/(.*)", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.status = 503;
      res.set_content("[]", "application/json");
    });
    server_.Get("/huge/(.*)", [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      res.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
        const std::string chunk(std::size_t{64} << 10, ' ');
        if (offset == 0) sink.write("[", 1);
        sink.write(chunk.data(), chunk.size());
        return offset < (std::size_t{64} << 20);  // a bound, far past any limit
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs would be lost, and the thread never end.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttpServer() { stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // "http://127.0.0.1:PORT/ROUTE" (ROUTE: ok, slow, cut, html, 503, huge).
  std::string base(const std::string& route) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + route; }
  int requests() const { return requests_; }
  // Stops answering; the port then refuses connections.
  void stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

 private:
  std::string fileText(const std::string& name) const {
    if (name.find('/') != std::string::npos) return {};
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder_;
  httplib::Server server_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace quorix::test
