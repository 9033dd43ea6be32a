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

int rowWorkerCount(int rows, int threads) { return std::min(areaThreadCount(threads), std::max(1, rows)); }

void forEachRowOnWorker(int rows, int threads, const std::function<void(int row, int worker)>& row) {
  std::atomic<int> next{0};
  const auto work = [&](int worker) {
    for (int r = next.fetch_add(1, std::memory_order_relaxed); r < rows; r = next.fetch_add(1, std::memory_order_relaxed))
      row(r, worker);
  };
  const int workers = rowWorkerCount(rows, threads);
  std::vector<std::jthread> pool;
  pool.reserve(static_cast<std::size_t>(workers - 1));
  for (int i = 1; i < workers; ++i) pool.emplace_back(work, i);
  work(0);
}  // the jthreads join as the pool goes

void forEachRow(int rows, int threads, const std::function<void(int)>& row) {
  forEachRowOnWorker(rows, threads, [&](int r, int) { row(r); });
}

}  // namespace quorix
