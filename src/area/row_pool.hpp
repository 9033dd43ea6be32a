#pragma once
// Work split by rows over a pool of std::jthread workers: each worker takes
// the next row number from a shared atomic counter until none is left.
// The calling thread works too; the call returns when every row is done.
#include <functional>

namespace quorix {

// Worker count for a request of `threads` (0: the machine's cores, at least 1).
int areaThreadCount(int threads);

// Calls row(r) once for every r in 0..rows-1, on up to `threads` threads
// (0: one per core).  row must be safe to run on several threads at once.
void forEachRow(int rows, int threads, const std::function<void(int)>& row);

}  // namespace quorix
