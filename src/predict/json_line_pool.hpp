#pragma once
// Request lines answered by a team of threads: the caller's and, as the
// input keeps them busy, more, each with its own answerer (its own engine,
// sea sources and reader).  Each thread in turn takes the input, reads a
// small batch of lines and lets it go, answers the batch, and writes the
// answers of whatever batches are next in input order.  A bounded number
// of batches is in flight, so memory stays bounded however long the input
// is.
#include <sys/uio.h>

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
#include <vector>

#include "host/core_thread.hpp"
#include "predict/json_answerer.hpp"
#include "predict/request_lines.hpp"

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
  // Up to `threads` threads in all (the caller's among them; fewer when
  // the system cannot start more).  The answers go to out, gathered into
  // large writes.  defaults: what the requests' missing fields take.
  // outFd: out's file descriptor, when it has one (and nothing is left in
  // out's buffer): then the answers are written to it directly, several
  // batches in one write from their own buffers.
  JsonLinePool(int threads, std::shared_ptr<const RequestDefaults> defaults, RequestLines& lines, std::ostream& out,
               int outFd = -1);
  // Stops the run (a batch in hand is finished, the rest dropped) and
  // waits for the threads.
  ~JsonLinePool();
  JsonLinePool(const JsonLinePool&) = delete;
  JsonLinePool& operator=(const JsonLinePool&) = delete;

  // Answers every line of the input, on this thread and the pool's, in
  // input order; returns when every answer is written and out flushed, or
  // the run stopped.  Whenever the input has nothing more waiting, every
  // line read so far is answered and written and out flushed first, so a
  // caller feeding one line at a time gets each answer at once.
  void run();

  // After run: the line that stopped the run (0: none), its message, and
  // the lines answered with an error line.
  long fatalLine() const { return fatalLine_; }
  const std::string& fatalMessage() const { return fatalMessage_; }
  long errorLines() const { return errorLines_; }

 private:
  struct Read {
    bool inputEnded = false;
    bool moreWaiting = false;  // the input has more lines waiting
  };
  void serve();
  void awaitInput(std::unique_lock<std::mutex>& lock);
  Read readBatch(JsonLineBatch& batch);
  void writeEverythingRead();
  std::size_t capacity() const { return 4 * maxThreads_ + 4; }
  std::size_t batchLines() const;
  void startThread(std::unique_lock<std::mutex>& lock);
  void writeAnswered(std::unique_lock<std::mutex>& lock);
  void write(std::unique_ptr<JsonLineBatch> batch);
  void writePending();
  void writeHeld();
  void flushOut();
  void reuse(std::unique_ptr<JsonLineBatch> batch);
  // The written batches reuse kept, made spare (under the lock).
  void takeBackReusable();
  bool stopped() const { return stopped_.load(std::memory_order_acquire); }

  const std::size_t maxThreads_;
  std::shared_ptr<const RequestDefaults> defaults_;

  std::mutex mutex_;
  // readerWanted_: the input is free (and a batch would fit); allWritten_:
  // nothing in flight; startDone_: no thread being started.
  std::condition_variable readerWanted_, allWritten_, startDone_;
  bool reading_ = false;                                 // a thread has the input
  bool inputEnded_ = false;                              // (or the run stopped): nothing more to read
  bool writing_ = false;                                 // a thread is writing answered batches out
  std::deque<std::unique_ptr<JsonLineBatch>> inFlight_;  // read, not yet written, in input order
  std::vector<std::unique_ptr<JsonLineBatch>> spare_;    // written, to be filled again
  std::size_t startable_;                                // threads that may be started besides the caller's
  std::size_t starting_ = 0;  // threads being made
  std::size_t waiting_ = 0;   // threads waiting for the input, or started and not yet there
  std::vector<CoreThread> threads_;
  std::atomic<std::int64_t> nanosecondsPerLine_{0};  // of the last batch answered; 0: none yet
  std::atomic<std::size_t> outSizeHint_{0};          // bytes a new batch's answers are likely to take
  std::atomic<bool> stopped_{false};
  std::atomic<bool> inputTaken_{false};  // reading_, for a thread looking without the lock

  // Only the thread that has the input touches these.
  RequestLines& lines_;
  long lineNo_ = 0;

  // Only the thread writing touches these (and run's after every thread).
  std::ostream& out_;
  const int outFd_;
  std::string pending_;                               // answers gathered for the next write to out_
  std::vector<std::unique_ptr<JsonLineBatch>> held_;  // batches for the next write to outFd_
  std::size_t heldBytes_ = 0;
  std::vector<iovec> iov_;
  std::vector<std::unique_ptr<JsonLineBatch>> reusable_;  // written, for spare_
  bool outputFailed_ = false;
  long errorLines_ = 0;
  long fatalLine_ = 0;
  std::string fatalMessage_;
};

}  // namespace quorix
