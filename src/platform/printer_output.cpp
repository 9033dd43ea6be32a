#include "platform/printer_output.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

extern char** environ;

namespace quorix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool appendToPath(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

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

std::string runCommandWithInput(const std::vector<std::string>& words, const std::string& input) {
  if (words.empty()) return "no printer command given";
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  std::vector<char*> argv;
  for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return "cannot run '" + words[0] + "': " + std::strerror(rc);
  }
  // A command that stops reading early must not end this program.
  struct sigaction ignore{}, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::string problem;
  std::size_t done = 0;
  while (done < input.size()) {
    const ssize_t n = ::write(fds[1], input.data() + done, input.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = std::string("writing to '") + words[0] + "' failed: " + std::strerror(errno);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && problem.empty())
    return "'" + words[0] + "' could not be run (status 127)";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "'" + words[0] + "' failed with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "'" + words[0] + "' ended by signal " + std::to_string(WTERMSIG(status));
  return problem;
}

PrinterOutput::PrinterOutput(std::string target, const FileStore& files)
    : target_(std::move(target)), files_(files) {}

PrinterOutput::~PrinterOutput() { flush(); }

void PrinterOutput::print(std::string_view text) {
  printer_.print(text);
  // A form feed inside printed text ends a page like formFeed() does.
  if (text.find('\f') != std::string_view::npos) flush();
}

void PrinterOutput::formFeed() {
  printer_.formFeed();
  flush();
}

bool PrinterOutput::flush() {
  pending_ += printer_.takeBytes();
  if (pending_.empty()) return true;
  if (!deliver(pending_)) return false;
  pending_.clear();
  return true;
}

bool PrinterOutput::deliver(const std::string& bytes) {
  if (target_.empty()) {
    if (files_.append(kDefaultPrinterFile, bytes)) return true;
    report(std::string("cannot append to ") + kDefaultPrinterFile);
    return false;
  }
  if (target_[0] != '|') {
    if (appendToPath(target_, bytes)) return true;
    // As with a failing command, the page is kept in the default printer
    // file rather than held until exit and lost there.
    const bool saved = files_.append(kDefaultPrinterFile, bytes);
    report("cannot append to " + target_ + (saved ? std::string("; page saved to ") + kDefaultPrinterFile : ""));
    return saved;
  }
  const std::string problem = runCommandWithInput(splitCommandWords(target_.substr(1)), bytes);
  if (problem.empty()) return true;
  // The page is kept where the default printer file would have it.
  const bool saved = files_.append(kDefaultPrinterFile, bytes);
  report("printer: " + problem + (saved ? std::string("; page saved to ") + kDefaultPrinterFile : ""));
  return saved;
}

void PrinterOutput::report(const std::string& message) {
  lastError_ = message;
  std::fprintf(stderr, "quorix87: %s\n", message.c_str());
}

}  // namespace quorix
