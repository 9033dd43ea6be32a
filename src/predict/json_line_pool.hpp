#pragma once
// Request lines answered on a pool of worker threads, each with its own
// answerer (its own engine, sea sources and reader), and the answers
// written in input order as soon as they and all before them are done.
// The lines travel in small batches; a bounded number of batches is in
// flight, so memory stays bounded however long the input is.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iosfwd>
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
  bool answered = false;

  void add(std::string_view line, long lineNo, bool overlong);
  // Holds lineLimit lines, or as many bytes as a batch takes.
  bool full(std::size_t lineLimit) const;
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
  // each batch as it is submitted.  The answers go to out, gathered into
  // large writes; out is written by whichever thread finds the oldest
  // batches answered, one thread at a time.
  // defaults: what the requests' missing fields take.
  JsonLinePool(int workers, std::shared_ptr<const RequestDefaults> defaults, std::ostream& out);
  // Stops the workers (a batch in hand is finished, the rest dropped).
  ~JsonLinePool();
  JsonLinePool(const JsonLinePool&) = delete;
  JsonLinePool& operator=(const JsonLinePool&) = delete;

  // Batches submitted and not yet written before submit waits.
  std::size_t capacity() const { return 4 * maxWorkers_ + 4; }

  // How many lines the next batch should hold: about kBatchTime of a
  // worker's answering at the pace of the last batch, so the lines spread
  // evenly over the workers to the end of the input and handing a batch
  // over costs little beside answering it.
  std::size_t batchLines() const;

  // An empty batch to fill (a written one, its buffers grown already, when
  // there is one).
  std::unique_ptr<JsonLineBatch> emptyBatch();

  // Hands a batch over (batches are answered in any order and written in
  // the order submitted); waits while capacity() are in flight.  When
  // answerHere is set and no worker has been started, the caller's thread
  // answers it (a short run, or a caller sending a line at a time, starts
  // no thread).
  void submit(std::unique_ptr<JsonLineBatch> batch, bool answerHere = false);

  // Waits until every batch submitted is answered and written, then writes
  // what is gathered and flushes out.
  void flushAll();

  // A line stopped the run, or out could not be written: the batches after
  // it are not written (nor answered, unless a worker had it in hand).
  bool stopped() const { return stopped_.load(std::memory_order_acquire); }
  // After flushAll: the line that stopped the run (0: none) and its message.
  long fatalLine() const { return fatalLine_; }
  const std::string& fatalMessage() const { return fatalMessage_; }
  // After flushAll: lines answered with an error line.
  long errorLines() const { return errorLines_; }

 private:
  void work();
  void startWorker(std::unique_lock<std::mutex>& lock);
  bool moreWorkersWanted() const;
  void writeAnswered(std::unique_lock<std::mutex>& lock);
  void write(JsonLineBatch& batch);
  void writePending();
  void reuse(std::unique_ptr<JsonLineBatch> batch);

  std::mutex mutex_;
  std::condition_variable workWaiting_, written_, startDone_;
  std::deque<std::unique_ptr<JsonLineBatch>> inFlight_;  // submitted, not yet written, in order
  std::deque<JsonLineBatch*> queue_;                     // of those, not yet taken by a worker
  std::vector<std::unique_ptr<JsonLineBatch>> spare_;    // written, to be filled again
  bool stopping_ = false;
  bool writing_ = false;  // a thread is writing answered batches out
  const std::size_t maxWorkers_;
  std::size_t startable_;     // workers that may be started (fewer once one could not be)
  std::size_t starting_ = 0;  // threads being made
  std::size_t coming_ = 0;    // workers started that have not yet waited for a batch
  std::size_t idle_ = 0;      // workers waiting for a batch
  std::vector<std::thread> workers_;
  std::atomic<std::int64_t> nanosecondsPerLine_{0};  // of the last batch a worker answered; 0: none yet
  std::atomic<bool> stopped_{false};
  std::atomic<std::size_t> outSizeHint_{0};  // bytes the answers of a new batch are likely to take
  std::shared_ptr<const RequestDefaults> defaults_;
  std::unique_ptr<JsonRequestAnswerer> ownAnswerer_;  // the caller's thread's, when it answers

  // Only the thread writing touches these.
  std::ostream& out_;
  std::string pending_;  // answers gathered for the next write
  long errorLines_ = 0;
  long fatalLine_ = 0;
  std::string fatalMessage_;
};

}  // namespace quorix
