#pragma once
// A thread started on another core than the thread starting it.  A new
// thread is often queued on its maker's core, and while the maker stays
// busy it may wait there a millisecond or two before the scheduler moves
// it; started elsewhere it runs at once (its cores are every core again
// as soon as it runs).
#include <functional>
#include <memory>

namespace quorix {

class CoreThread {
 public:
  // Runs work on a new thread; throws std::system_error when the system
  // cannot start one (a memory or thread limit).
  explicit CoreThread(std::function<void()> work);
  CoreThread(CoreThread&&) noexcept;
  CoreThread& operator=(CoreThread&&) noexcept;
  CoreThread(const CoreThread&) = delete;
  CoreThread& operator=(const CoreThread&) = delete;
  // Waits for the thread.
  ~CoreThread();

  void join();

 private:
  struct State;  // the thread and its work, where the thread finds them
  std::unique_ptr<State> state_;
};

}  // namespace quorix
