#include "host/print_command.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace quorix {
namespace {

using Clock = std::chrono::steady_clock;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// How often a command that does not take its input is looked at.
constexpr int kPollSliceMs = 20;

std::string secondsText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
  return std::to_string(ms) + " ms";
}

// The running command and what became of it.
struct Child {
  pid_t pid = -1;
  bool ended = false;
  int status = 0;

  bool hasEnded() {
    if (ended) return true;
    for (;;) {
      const pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) return ended = true;
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {  // not ours any more (reaped elsewhere): nothing to wait for
        status = 0;
        return ended = true;
      }
      return false;
    }
  }

  void kill() {
    if (hasEnded()) return;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ended = true;
  }
};

// SIGPIPE is ignored while the page is written: a command that closes its
// input is a failure to report, not the end of this program.
struct IgnoreSigpipe {
  struct sigaction previous {};
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
  }
  ~IgnoreSigpipe() { ::sigaction(SIGPIPE, &previous, nullptr); }
};

}  // namespace

std::vector<std::string> splitCommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && isBlank(command[i])) ++i;
    const std::size_t start = i;
    while (i < command.size() && !isBlank(command[i])) ++i;
    if (i > start) words.push_back(command.substr(start, i - start));
  }
  return words;
}

std::string runPrintCommand(const std::vector<std::string>& words, const PageSpool& page,
                            std::chrono::milliseconds limit) {
  if (words.empty()) return "no printer command given";
  const std::string name = "'" + words[0] + "'";
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  Child child;
  const int rc = posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return "cannot run " + name + ": " + std::strerror(rc);
  }
  // The read end stays open here too: bytes still in the pipe when the
  // command has ended are bytes it never read.
  const int readEnd = fds[0];
  const int writeEnd = fds[1];
  ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
  const IgnoreSigpipe quiet;

  std::string problem;
  page.forEachChunk(std::size_t{1} << 16, [&](std::string_view chunk) {
    std::size_t done = 0;
    auto lastProgress = Clock::now();
    while (done < chunk.size()) {
      const ssize_t n = ::write(writeEnd, chunk.data() + done, chunk.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        lastProgress = Clock::now();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        problem = "writing to " + name + " failed: " + std::strerror(errno);
        return false;
      }
      if (child.hasEnded()) {
        problem = name + " ended before reading the whole page";
        return false;
      }
      if (Clock::now() - lastProgress >= limit) {
        problem = name + " took no input for " + secondsText(limit) + " and was ended";
        return false;
      }
      pollfd p{writeEnd, POLLOUT, 0};
      ::poll(&p, 1, kPollSliceMs);
    }
    return true;
  });
  ::close(writeEnd);
  if (!problem.empty()) {
    child.kill();
    ::close(readEnd);
    return problem;
  }
  const auto closed = Clock::now();
  while (!child.hasEnded()) {
    if (Clock::now() - closed >= limit) {
      child.kill();
      ::close(readEnd);
      return name + " did not finish within " + secondsText(limit) + " and was ended";
    }
    ::poll(nullptr, 0, kPollSliceMs / 2);
  }
  int unread = 0;
  if (::ioctl(readEnd, FIONREAD, &unread) != 0) unread = 0;
  ::close(readEnd);
  const int status = child.status;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return name + " could not be run (status 127)";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return name + " failed with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return name + " ended by signal " + std::to_string(WTERMSIG(status));
  if (unread > 0) return name + " ended before reading the whole page (" + std::to_string(unread) + " bytes left)";
  return "";
}

}  // namespace quorix
