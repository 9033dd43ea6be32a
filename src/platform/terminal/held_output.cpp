#include "platform/terminal/held_output.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorix::held_output {

namespace {

int g_fd = -1;        // the descriptor whose output is held
int g_original = -1;  // a copy of what it was
int g_hidden = -1;    // where its output goes meanwhile
volatile sig_atomic_t g_holding = 0;

void writeAll(int fd, const char* p, ssize_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, static_cast<std::size_t>(n));
    if (w <= 0) return;
    p += w;
    n -= w;
  }
}

// An unlinked file in the temporary folder: nothing is left behind however
// the program ends.
int hiddenFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/quorix87-held-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd >= 0) ::unlink(path.c_str());
  return fd;
}

}  // namespace

bool hold(int fd) {
  if (g_holding) return false;
  std::fflush(nullptr);  // what was written before stays where it was going
  const int hidden = hiddenFile();
  if (hidden < 0) return false;
  const int original = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (original < 0 || ::dup2(hidden, fd) < 0) {
    if (original >= 0) ::close(original);
    ::close(hidden);
    return false;
  }
  g_fd = fd;
  g_original = original;
  g_hidden = hidden;
  g_holding = 1;
  return true;
}

void release() {
  if (!g_holding) return;
  g_holding = 0;
  ::dup2(g_original, g_fd);
  ::close(g_original);
  char buffer[4096];
  if (::lseek(g_hidden, 0, SEEK_SET) == 0) {
    for (ssize_t n; (n = ::read(g_hidden, buffer, sizeof buffer)) > 0;) writeAll(g_fd, buffer, n);
  }
  ::close(g_hidden);
  g_original = g_hidden = g_fd = -1;
}

}  // namespace quorix::held_output
