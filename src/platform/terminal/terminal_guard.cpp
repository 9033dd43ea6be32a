#include "platform/terminal/terminal_guard.hpp"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/held_output.hpp"

namespace quorix::terminal_guard {

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

int g_fd = -1;
termios g_saved{};
char g_leave[512];
std::size_t g_leaveLength = 0;
void (*g_fullRestore)() = nullptr;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_resized = 0;
int g_wake[2] = {-1, -1};
struct sigaction g_previous[kSignalCount];
struct sigaction g_previousWinch;
bool g_atexitInstalled = false;

void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Async-signal-safe: write(), tcsetattr().
void restoreModes(bool writeLeave) {
  if (!g_armed) return;
  g_armed = 0;
  if (writeLeave) writeAll(STDOUT_FILENO, g_leave, g_leaveLength);  // the screen side of the terminal
  ::tcsetattr(g_fd, TCSAFLUSH, &g_saved);
  held_output::release();  // the messages of the session, now on a usable terminal
}

void onFatalSignal(int sig) {
  restoreModes(true);
  // Hand the signal on to whoever had it before (the default action, or a
  // crash reporter); it is blocked while this runs and arrives on return.
  for (int i = 0; i < kSignalCount; ++i) {
    if (kFatalSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  }
  ::raise(sig);
}

void onResize(int) {
  g_resized = 1;
  if (g_wake[1] >= 0) {
    const char byte = 1;
    const ssize_t ignored = ::write(g_wake[1], &byte, 1);
    (void)ignored;
  }
}

void atExit() {
  if (!g_armed) return;
  if (g_fullRestore != nullptr) g_fullRestore();
  restoreModes(g_fullRestore == nullptr);
}

}  // namespace

void arm(int fd, std::string leave, void (*fullRestore)()) {
  g_fd = fd;
  ::tcgetattr(fd, &g_saved);
  g_leaveLength = std::min(leave.size(), sizeof g_leave);
  std::memcpy(g_leave, leave.data(), g_leaveLength);
  g_fullRestore = fullRestore;
  if (g_wake[0] < 0 && ::pipe(g_wake) == 0) {
    for (int end : g_wake) ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    for (int end : g_wake) ::fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = onFatalSignal;
  action.sa_flags = 0;
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
  struct sigaction winch {};
  sigemptyset(&winch.sa_mask);
  winch.sa_handler = onResize;
  winch.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &winch, &g_previousWinch);
  // Messages (a failed print command, say) wait until the screen is given back.
  if (::isatty(STDERR_FILENO)) held_output::hold(STDERR_FILENO);
  g_armed = 1;
  if (!g_atexitInstalled) {
    std::atexit(atExit);
    g_atexitInstalled = true;
  }
}

void setLeave(const std::string& leave) {
  // Written only while no signal handler can read it half-changed.
  sigset_t all, previous;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  g_leaveLength = std::min(leave.size(), sizeof g_leave);
  std::memcpy(g_leave, leave.data(), g_leaveLength);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void disarm() {
  restoreModes(false);
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
  ::sigaction(SIGWINCH, &g_previousWinch, nullptr);
  g_fullRestore = nullptr;
}

bool takeResize() {
  // The flag is set before the byte is written: without it there is
  // nothing to drain (and no system call to make at every look for keys).
  if (!g_resized) return false;
  g_resized = 0;
  if (g_wake[0] >= 0) {
    char drain[64];
    while (::read(g_wake[0], drain, sizeof drain) > 0) {
    }
  }
  return true;
}

int resizeWakeFd() { return g_wake[0]; }

}  // namespace quorix::terminal_guard
