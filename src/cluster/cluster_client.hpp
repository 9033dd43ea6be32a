#pragma once
// A DX cluster node's user link over plain TCP, on a thread of its own so
// that neither a slow node nor a dead one ever holds up the screen or the
// keys: it connects to HOST:PORT, answers the node's login prompt with the
// operator's call, and queues every line the node sends.  When the link
// drops (or never comes up) it tries again after a delay that doubles up
// to a ceiling.  The queue is bounded: a node that floods loses its oldest
// lines, never the program's memory.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorix {

struct ClusterEndpoint {
  std::string host;
  std::uint16_t port = 0;
};

// "HOST:PORT" (a name, an IPv4 address or "[IPv6]"); none when the text is
// not that form or the port is not 1..65535.
std::optional<ClusterEndpoint> parseClusterEndpoint(std::string_view text);

struct ClusterLinkOptions {
  ClusterEndpoint endpoint;
  std::string call;  // sent at the login prompt
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds firstRetry{1000};
  std::chrono::milliseconds longestRetry{60000};
  std::size_t queuedLinesLimit = 2000;
};

// What the link did since it was last asked: lines in the order received,
// and one-line notes for the operator ("connected to ...", "link to ...
// dropped, trying again in 4 s").
struct ClusterLinkNews {
  std::vector<std::string> lines;
  std::vector<std::string> notes;
  std::size_t droppedLines = 0;  // lost to a full queue since the last call
};

class ClusterLink {
 public:
  explicit ClusterLink(ClusterLinkOptions options);
  ~ClusterLink();
  ClusterLink(const ClusterLink&) = delete;
  ClusterLink& operator=(const ClusterLink&) = delete;

  ClusterLinkNews takeNews();
  bool connected() const;

 private:
  void run(const std::stop_token& stop);
  void session(const std::stop_token& stop, int fd);
  void note(std::string text);
  void queueLine(std::string line);

  ClusterLinkOptions options_;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  std::vector<std::string> notes_;
  std::size_t dropped_ = 0;
  bool connected_ = false;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::jthread thread_;
};

// The login prompts nodes send without a line end: "login:", "call:",
// "Please enter your call:" and the like (either case, blanks after).
bool looksLikeLoginPrompt(std::string_view partialLine);

}  // namespace quorix
