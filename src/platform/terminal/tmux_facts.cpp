/*
 * Runs tmux as a child process, collects its one-line answer through a pipe within a time limit,
 * and splits that line into facts about the pane. The format string and the parser belong
 * together: the parser takes the fields by position, so a change to one needs the same change in
 * the other. Every failure ends in facts whose `asked` was never set.
 */
#include "platform/terminal/tmux_facts.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace quorix {

const char* const kTmuxFactsFormat =
    "#{allow-passthrough}\t#{client_termname}\t#{client_termfeatures}\t#{pane_top}\t#{pane_left}";

TmuxFacts parseTmuxFacts(const std::string& answer) {
  TmuxFacts facts;
  std::vector<std::string> fields;
  std::stringstream in(answer.substr(0, answer.find('\n')));
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  // Empty fields between tabs still count, so an unknown terminal name does not shift the others;
  // a line cut short is refused whole.
  if (fields.size() < 5) return facts;
  facts.asked = true;
  facts.passthrough = fields[0] == "1" || fields[0] == "on" || fields[0] == "all" || fields[0] == "2";
  facts.clientTerm = fields[1];
  facts.clientFeatures = fields[2];
  const auto number = [](const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // No digits, a negative value or 10000 and above all become 0.
    return (end != s.c_str() && v >= 0 && v < 10000) ? static_cast<int>(v) : 0;
  };
  facts.paneTop = number(fields[3]);
  facts.paneLeft = number(fields[4]);
  return facts;
}

TmuxFacts askTmux(int waitMs) {
  int out[2];
  // Close-on-exec keeps both pipe ends out of the tmux program except for the copy made on its
  // standard output, so the read below meets the end of the data when tmux finishes.
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* pane = std::getenv("TMUX_PANE");
  std::vector<std::string> args = {"tmux", "display-message", "-p"};
  if (pane != nullptr && *pane != '\0') {
    args.push_back("-t");
    args.push_back(pane);
  }
  args.push_back(kTmuxFactsFormat);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  // These pointers lead into the strings of args, which must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "tmux", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return {};
  }
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    // Worked out afresh on each round, so an answer arriving in pieces cannot stretch the total
    // wait beyond waitMs.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd fd{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0 || answer.size() > 4096) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  // Zero means the child is still running, which can also happen just after it closed its output.
  // Killing it keeps the second wait short, and that wait leaves no zombie behind.
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);  // it did not answer in time
    ::waitpid(pid, &status, 0);
  }
  return parseTmuxFacts(answer);
}

}  // namespace quorix
