#pragma once
// A limit on the size of any file this process writes, as a full disk would
// stop it (ulimit -f); SIGXFSZ is ignored meanwhile, so a write past the
// limit fails with EFBIG instead of killing the test.
#include <signal.h>
#include <sys/resource.h>

namespace quorix::test {

struct FileSizeLimit {
  rlimit saved{};
  struct sigaction previous{};
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit r = saved;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

}  // namespace quorix::test
