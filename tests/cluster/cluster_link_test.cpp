#include "cluster/cluster_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_line_server.hpp"

namespace quorix {
namespace {

using namespace std::chrono_literals;
using test::LoopbackLineServer;

ClusterLinkOptions loopback(std::uint16_t port) {
  ClusterLinkOptions options;
  options.endpoint = {"127.0.0.1", port};
  options.call = "N0CALL";
  options.connectTimeout = 1000ms;
  options.firstRetry = 50ms;
  options.longestRetry = 200ms;
  return options;
}

// Everything the link queued until `done` says enough or the time is up.
template <typename Done>
ClusterLinkNews collect(ClusterLink& link, Done done, std::chrono::milliseconds within = 5000ms) {
  ClusterLinkNews all;
  const auto until = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < until && !done(all)) {
    ClusterLinkNews news = link.takeNews();
    all.lines.insert(all.lines.end(), news.lines.begin(), news.lines.end());
    all.notes.insert(all.notes.end(), news.notes.begin(), news.notes.end());
    all.droppedLines += news.droppedLines;
    std::this_thread::sleep_for(10ms);
  }
  return all;
}

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

TEST(ClusterLink, AnswersEachNodesLoginPromptThenQueuesItsLines) {
  for (const std::string prompt : {"login: ", "Please enter your call: ", "call:"}) {
    SCOPED_TRACE(prompt);
    LoopbackLineServer node([&](LoopbackLineServer& server, int fd, int) {
      LoopbackLineServer::send(fd, "\xff\xfb\x01Welcome to the node\r\n" + prompt);
      if (server.readLine(fd) != "N0CALL") return;
      LoopbackLineServer::send(fd,
                               "Hello N0CALL\r\nDX de S53M:       7064.6  KL7SB        rtty                           "
                               "0302Z\r\n");
      while (!server.stopping()) std::this_thread::sleep_for(10ms);
    });
    ClusterLink link(loopback(node.port()));
    const auto news = collect(link, [](const ClusterLinkNews& n) { return n.lines.size() >= 3; });
    ASSERT_GE(news.lines.size(), 3u);
    EXPECT_EQ(news.lines[0], "Welcome to the node");  // the telnet negotiation dropped
    EXPECT_EQ(news.lines[1], "Hello N0CALL");
    EXPECT_EQ(news.lines[2].substr(0, 11), "DX de S53M:");
    EXPECT_TRUE(link.connected());
    EXPECT_EQ(node.received(), std::vector<std::string>{"N0CALL"});
  }
}

TEST(ClusterLink, ReconnectsAfterTheLinkDropsAndThrowsAwayAnOverlongLine) {
  LoopbackLineServer node([](LoopbackLineServer& server, int fd, int connection) {
    LoopbackLineServer::send(fd, "login: ");
    server.readLine(fd);
    if (connection == 0) {
      LoopbackLineServer::send(fd, std::string(100000, 'A') + "\r\nfirst\r\n");
      return;  // hang up
    }
    LoopbackLineServer::send(fd, "second\r\n");
    while (!server.stopping()) std::this_thread::sleep_for(10ms);
  });
  ClusterLink link(loopback(node.port()));
  const auto news = collect(link, [](const ClusterLinkNews& n) { return has(n.lines, "second"); });
  EXPECT_EQ(news.lines, (std::vector<std::string>{"first", "second"}));
  EXPECT_GE(node.connections(), 2);
  bool saidDown = false;
  for (const std::string& note : news.notes) saidDown = saidDown || note.find("link down") != std::string::npos;
  EXPECT_TRUE(saidDown);
}

TEST(ClusterLink, AFloodingNodeFillsTheQueueNotTheMemory) {
  LoopbackLineServer node([](LoopbackLineServer& server, int fd, int) {
    std::string burst;
    for (int i = 0; i < 20000; ++i) burst += "line " + std::to_string(i) + "\r\n";
    LoopbackLineServer::send(fd, burst);
    LoopbackLineServer::send(fd, "last\r\n");
    while (!server.stopping()) std::this_thread::sleep_for(10ms);
  });
  ClusterLinkOptions options = loopback(node.port());
  options.queuedLinesLimit = 100;
  ClusterLink link(options);
  // Nobody takes the news while the node floods.
  for (int i = 0; i < 500 && link.takeNews().lines.empty(); ++i) {
  }
  std::this_thread::sleep_for(500ms);
  const ClusterLinkNews news = link.takeNews();
  EXPECT_LE(news.lines.size(), 100u);
  EXPECT_GT(news.droppedLines, 0u);
}

TEST(ClusterLink, AnUnreachableNodeIsSaidAndTriedAgainWithoutHoldingUpTheCaller) {
  // A port nobody listens on: bind one, then close it.
  std::uint16_t port = 0;
  { LoopbackLineServer closed([](LoopbackLineServer&, int, int) {}); port = closed.port(); }
  const auto started = std::chrono::steady_clock::now();
  {
    ClusterLink link(loopback(port));
    const auto news = collect(link, [](const ClusterLinkNews& n) { return n.notes.size() >= 4; });
    EXPECT_FALSE(link.connected());
    ASSERT_GE(news.notes.size(), 2u);
    EXPECT_NE(news.notes[0].find("could not connect"), std::string::npos);
  }  // ... and the link stops promptly when it is let go
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST(ClusterLink, EndpointsAreHostColonPort) {
  EXPECT_EQ(parseClusterEndpoint("dxc.example.org:7300")->port, 7300);
  EXPECT_EQ(parseClusterEndpoint("[::1]:23")->host, "::1");
  for (const char* bad : {"dxc.example.org", "host:0", "host:70000", "host:23x", ":23", "a b:23", "host;rm:23"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseClusterEndpoint(bad).has_value());
  }
}

TEST(ClusterLink, LoginPrompts) {
  for (const char* prompt : {"login:", "Please enter your call: ", "call:", "Login: "}) {
    EXPECT_TRUE(looksLikeLoginPrompt(prompt)) << prompt;
  }
  for (const char* other : {"Welcome", "call me later", "login", ""}) EXPECT_FALSE(looksLikeLoginPrompt(other)) << other;
}

}  // namespace
}  // namespace quorix
