#pragma once
// Work split by rows over a pool of std::jthread workers: each worker takes
// the next row number from a shared atomic counter until none is left.
// The calling thread works too; the call returns when every row is done.
#include <functional>

namespace quorix {

// Worker count for a request of `threads` (0: the machine's cores, at least 1).
int areaThreadCount(int threads);

// The number of workers forEachRow runs for `rows` rows: never more than
// the rows, never fewer than 1.
int rowWorkerCount(int rows, int threads);

// Calls row(r) once for every r in 0..rows-1, on up to `threads` threads
// (0: one per core).  row must be safe to run on several threads at once.
void forEachRow(int rows, int threads, const std::function<void(int)>& row);

// The same, telling each call which worker (0..rowWorkerCount - 1) runs
// it, so a worker can keep its own tools from row to row; no two calls with
// the same worker run at once.
void forEachRowOnWorker(int rows, int threads, const std::function<void(int row, int worker)>& row);

}  // namespace quorix
