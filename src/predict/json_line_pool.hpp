#pragma once
// Request lines answered on a pool of worker threads, each with its own
// answerer (its own engine, sea sources and reader), and the answers
// handed back in input order.  The lines travel in small batches; at most
// a few batches per worker are in flight, so memory stays bounded however
// long the input is.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "predict/json_answerer.hpp"

namespace quorix {

// Some request lines in input order, their bytes kept with the padding the
// reader needs, and once answered their answers.
struct JsonLineBatch {
  struct Line {
    std::size_t at = 0, size = 0;  // in text
    long lineNo = 0;
    bool overlong = false;  // longer than the limit: answered with an error line, its bytes not kept
  };
  std::string text;
  std::vector<Line> lines;
  // The answers, each with its line end; when a line stopped the run
  // (fatal), the answers before it and the message.
  std::string out;
  long errorLines = 0;
  bool fatal = false;
  long fatalLine = 0;
  std::string fatalMessage;

  void add(std::string_view line, long lineNo, bool overlong);
  bool full() const;
  // Empty again, its buffers kept.
  void clear();
};

// Answers batch's lines on answerer, as one thread answers them one after
// another.
void answerBatch(JsonRequestAnswerer& answerer, JsonLineBatch& batch);

class JsonLinePool {
 public:
  // Up to `workers` threads, started as batches wait for one (fewer when
  // the system cannot start more); with none, the caller's thread answers
  // each batch as it is submitted.
  // defaults: what the requests' missing fields take.
  JsonLinePool(int workers, std::shared_ptr<const RequestDefaults> defaults);
  ~JsonLinePool();
  JsonLinePool(const JsonLinePool&) = delete;
  JsonLinePool& operator=(const JsonLinePool&) = delete;

  // Batches in flight before submit must wait for the oldest to be taken.
  std::size_t capacity() const { return 2 * maxWorkers_ + 2; }
  std::size_t inFlight() const { return inFlight_.size(); }

  // Hands a batch to the workers (batches are answered in any order and
  // taken back in the order submitted).
  void submit(std::unique_ptr<JsonLineBatch> batch);
  // The oldest batch once answered: waits when wait is set, else returns
  // null when it is not answered yet (or nothing is in flight).
  std::unique_ptr<JsonLineBatch> takeOldest(bool wait);

 private:
  struct Slot {
    std::unique_ptr<JsonLineBatch> batch;
    bool done = false;
  };
  void work();
  void startWorkerIfNeeded();

  std::mutex mutex_;
  std::condition_variable workWaiting_, batchDone_;
  std::deque<std::shared_ptr<Slot>> queue_;     // not yet taken by a worker
  std::deque<std::shared_ptr<Slot>> inFlight_;  // submitted, in order
  bool stopping_ = false;
  std::size_t maxWorkers_ = 0;
  std::size_t idle_ = 0;  // workers waiting for a batch
  std::shared_ptr<const RequestDefaults> defaults_;
  std::unique_ptr<JsonRequestAnswerer> ownAnswerer_;  // when no worker could be started
  std::vector<std::jthread> workers_;
};

}  // namespace quorix
