#include "host/core_thread.hpp"

#include <pthread.h>
#include <sched.h>

#include <cstddef>
#include <system_error>

namespace quorix {

struct CoreThread::State {
  std::function<void()> work;
  pthread_t id{};
  bool joinable = false;
#ifdef __linux__
  bool placed = false;  // started away from its maker's core
  cpu_set_t cores{};    // the maker's: the new thread's once it runs
#endif

  static void* run(void* state) {
    auto& s = *static_cast<State*>(state);
#ifdef __linux__
    if (s.placed) (void)pthread_setaffinity_np(pthread_self(), sizeof s.cores, &s.cores);
#endif
    s.work();
    return nullptr;
  }
};

CoreThread::CoreThread(std::function<void()> work) : state_(std::make_unique<State>()) {
  state_->work = std::move(work);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
#ifdef __linux__
  const int here = sched_getcpu();
  if (here >= 0 && here < CPU_SETSIZE && sched_getaffinity(0, sizeof state_->cores, &state_->cores) == 0) {
    cpu_set_t others = state_->cores;
    CPU_CLR(static_cast<std::size_t>(here), &others);
    state_->placed = CPU_COUNT(&others) > 0 && pthread_attr_setaffinity_np(&attr, sizeof others, &others) == 0;
  }
#endif
  const int failed = pthread_create(&state_->id, &attr, State::run, state_.get());
  pthread_attr_destroy(&attr);
  if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start a thread");
  state_->joinable = true;
}

CoreThread::CoreThread(CoreThread&&) noexcept = default;

CoreThread& CoreThread::operator=(CoreThread&& other) noexcept {
  if (this != &other) {
    join();
    state_ = std::move(other.state_);
  }
  return *this;
}

CoreThread::~CoreThread() { join(); }

void CoreThread::join() {
  if (!state_ || !state_->joinable) return;
  pthread_join(state_->id, nullptr);
  state_->joinable = false;
}

}  // namespace quorix
