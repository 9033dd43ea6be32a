#include "area/row_pool.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quorix {

int areaThreadCount(int threads) {
  if (threads > 0) return threads;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void forEachRow(int rows, int threads, const std::function<void(int)>& row) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int r = next.fetch_add(1, std::memory_order_relaxed); r < rows; r = next.fetch_add(1, std::memory_order_relaxed))
      row(r);
  };
  const int workers = std::min(areaThreadCount(threads), std::max(1, rows));
  std::vector<std::jthread> pool;
  pool.reserve(static_cast<std::size_t>(workers - 1));
  for (int i = 1; i < workers; ++i) pool.emplace_back(work);
  work();
}  // the jthreads join as the pool goes

}  // namespace quorix
