#include "predict/json_line_pool.hpp"

#include <sys/uio.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <new>
#include <ostream>
#include <system_error>

#include "predict/request_lines.hpp"

namespace quorix {

namespace {

// A batch is closed at this many lines or bytes of lines, or sooner at
// about this much of a thread's answering: the end of the input then finds
// every thread busy to within a fraction of a millisecond, and taking the
// input and writing (a few microseconds a batch) stay small beside it.
constexpr std::size_t kBatchLines = 64;
constexpr std::size_t kBatchBytes = std::size_t{64} * 1024;
constexpr std::chrono::nanoseconds kBatchTime = std::chrono::microseconds(200);
// How long a thread that finds the input taken looks again before it sleeps.
constexpr std::chrono::nanoseconds kInputSpin = std::chrono::microseconds(50);

// Answers are written to a stream in blocks of about this size.
constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;
// Written straight to a file descriptor, in writes of about this size: a
// write to a file costs some microseconds beside its bytes (15.7 MB to a
// file took 5.6 ms in 48 KiB writes, 3.7 ms in 256 KiB ones).
constexpr std::size_t kDescriptorBlock = std::size_t{256} * 1024;
// A written batch whose buffers are larger than this is not kept for reuse.
constexpr std::size_t kKeptBatchBytes = std::size_t{4} << 20;

}  // namespace

void JsonLineBatch::add(std::string_view line, long lineNo, bool overlong) {
  Line l;
  l.at = text.size();
  l.size = line.size();
  l.lineNo = lineNo;
  l.overlong = overlong;
  text.append(line);
  text.append(kLinePadding, ' ');
  lines.push_back(l);
}

void JsonLineBatch::clear() {
  text.clear();
  lines.clear();
  out.clear();
  errorLines = 0;
  fatal = false;
  fatalLine = 0;
  fatalMessage.clear();
  answered = false;
}

bool JsonLineBatch::full(std::size_t lineLimit) const {
  return lines.size() >= lineLimit || text.size() >= kBatchBytes;
}

void answerBatch(JsonRequestAnswerer& answerer, JsonLineBatch& batch) {
  const long errorsBefore = answerer.errorLines();
  long ownErrorLines = 0;  // lines answered here, not by the answerer
  for (const JsonLineBatch::Line& l : batch.lines) {
    if (l.overlong) {
      appendJsonErrorLine(batch.out, "the line is longer than " + std::to_string(kMaxRequestLineBytes) + " bytes",
                          l.lineNo);
      ++ownErrorLines;
      continue;
    }
    const std::string_view line(batch.text.data() + l.at, l.size);
    std::string fatal;
    const std::size_t start = batch.out.size();
    bool goOn = true;
    try {
      goOn = answerer.answer(line, l.size + kLinePadding, l.lineNo, batch.out, fatal);
    } catch (const std::bad_alloc&) {
      // What the request took is freed on the way here; its part of the
      // output goes, and the run goes on with the next line.
      batch.out.resize(start);
      try {
        batch.out.shrink_to_fit();
      } catch (const std::bad_alloc&) {
      }
      appendJsonErrorLine(batch.out, "not enough memory for this request", l.lineNo);
      ++ownErrorLines;
      continue;
    }
    if (!goOn) {
      batch.fatal = true;
      batch.fatalLine = l.lineNo;
      batch.fatalMessage = fatal;
      break;
    }
  }
  batch.errorLines = answerer.errorLines() - errorsBefore + ownErrorLines;
}

namespace {

// One round of waiting in a spin, telling the core so (its other thread
// runs meanwhile).
void pauseForSpin() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

// Answers batch, and returns how long it took a line.
std::int64_t answerTimed(JsonRequestAnswerer& answerer, JsonLineBatch& batch) {
  const auto start = std::chrono::steady_clock::now();
  answerBatch(answerer, batch);
  const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  return took.count() / static_cast<std::int64_t>(std::max<std::size_t>(1, batch.lines.size()));
}

}  // namespace

JsonLinePool::JsonLinePool(int threads, std::shared_ptr<const RequestDefaults> defaults, RequestLines& lines,
                           std::ostream& out, int outFd)
    : maxThreads_(static_cast<std::size_t>(std::max(1, threads))),
      defaults_(std::move(defaults)),
      startable_(maxThreads_ - 1),
      lines_(lines),
      out_(out),
      outFd_(outFd) {
  threads_.reserve(startable_);
}

JsonLinePool::~JsonLinePool() {
  {
    std::unique_lock lock(mutex_);
    inputEnded_ = true;
    stopped_.store(true, std::memory_order_release);  // nothing more is written
    startDone_.wait(lock, [this] { return starting_ == 0; });
  }
  readerWanted_.notify_all();
  threads_.clear();  // each joined
}

std::size_t JsonLinePool::batchLines() const {
  if (maxThreads_ == 1) return kBatchLines;
  const std::int64_t perLine = nanosecondsPerLine_.load(std::memory_order_relaxed);
  // Until a batch is answered, a line at a time: the first lines spread
  // over the threads as they start.
  if (perLine <= 0) return 1;
  return std::clamp<std::size_t>(static_cast<std::size_t>(kBatchTime.count() / perLine), 1, kBatchLines);
}

void JsonLinePool::startThread(std::unique_lock<std::mutex>& lock) {
  ++starting_;
  lock.unlock();
  std::unique_ptr<CoreThread> thread;
  try {
    thread = std::make_unique<CoreThread>([this] { serve(); });
  } catch (const std::system_error&) {
    // No more threads to be had (a memory limit): the ones started serve.
  }
  lock.lock();
  --starting_;
  if (thread) {
    threads_.push_back(std::move(*thread));
  } else {
    startable_ = threads_.size() + starting_;
  }
  if (starting_ == 0) startDone_.notify_all();
}

void JsonLinePool::run() {
  serve();
  {
    // The other threads' last batches.
    std::unique_lock lock(mutex_);
    allWritten_.wait(lock, [this] { return inFlight_.empty() && !writing_; });
    startDone_.wait(lock, [this] { return starting_ == 0; });
  }
  flushOut();
  threads_.clear();  // each joined
  if (outputFailed_) out_.setstate(std::ios::badbit);
}

void JsonLinePool::serve() {
  std::unique_ptr<JsonRequestAnswerer> answerer;  // made when this thread first answers
  std::unique_lock lock(mutex_);
  while (true) {
    ++waiting_;
    awaitInput(lock);
    --waiting_;
    if (inputEnded_) return;
    reading_ = true;
    inputTaken_.store(true, std::memory_order_relaxed);
    std::unique_ptr<JsonLineBatch> batch;
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    }
    lock.unlock();
    if (!batch) {
      // Room for as many answers as the last batch had, so they are
      // written into it once, not copied as it grows.
      batch = std::make_unique<JsonLineBatch>();
      batch->out.reserve(outSizeHint_.load(std::memory_order_relaxed));
    }
    const Read read = readBatch(*batch);
    lock.lock();
    reading_ = false;
    inputTaken_.store(false, std::memory_order_relaxed);
    if (read.inputEnded) {
      inputEnded_ = true;
      readerWanted_.notify_all();
    } else {
      readerWanted_.notify_one();
    }
    if (batch->lines.empty()) {
      spare_.push_back(std::move(batch));
      continue;
    }
    JsonLineBatch& mine = *batch;
    inFlight_.push_back(std::move(batch));
    // More lines wait and no thread is there to read them: one more
    // starts (a caller sending a line at a time starts none).
    if (read.moreWaiting && waiting_ == 0 && threads_.size() + starting_ < startable_) startThread(lock);
    const bool answer = !stopped();
    lock.unlock();
    if (answer) {
      if (!answerer) answerer = std::make_unique<JsonRequestAnswerer>(defaults_);
      if (maxThreads_ == 1) {
        answerBatch(*answerer, mine);
      } else {
        nanosecondsPerLine_.store(answerTimed(*answerer, mine), std::memory_order_relaxed);
      }
    }
    lock.lock();
    mine.answered = true;
    writeAnswered(lock);
  }
}

void JsonLinePool::awaitInput(std::unique_lock<std::mutex>& lock) {
  const auto free = [this] { return inputEnded_ || (!reading_ && inFlight_.size() < capacity()); };
  const auto onlyTaken = [this] { return !inputEnded_ && reading_ && inFlight_.size() < capacity(); };
  // The input is held for a few microseconds at a time, less than waking a
  // sleeping thread takes: a thread that finds it taken looks again for a
  // while before it sleeps (a thread alone never finds it taken).  Once it
  // is let go, the first to lock takes it; the others go on looking rather
  // than queue for the lock.
  if (onlyTaken()) {
    const auto until = std::chrono::steady_clock::now() + kInputSpin;
    lock.unlock();
    bool locked = false;
    for (int round = 1;; ++round) {
      pauseForSpin();
      if (!inputTaken_.load(std::memory_order_relaxed) && lock.try_lock()) {
        if (!onlyTaken()) {
          locked = true;
          break;
        }
        lock.unlock();
      }
      // The clock looked at every few rounds.
      if (round % 32 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
    if (!locked) lock.lock();
  }
  readerWanted_.wait(lock, free);
}

JsonLinePool::Read JsonLinePool::readBatch(JsonLineBatch& batch) {
  const std::size_t limit = batchLines();
  Read read;
  std::string_view line;
  while (!stopped()) {
    if (lines_.mustWait()) {
      // Nothing more is waiting: the lines read are answered first, and
      // with none left every answer is written and out flushed before
      // this thread waits for more.
      if (!batch.lines.empty()) return read;
      writeEverythingRead();
      if (stopped()) break;
    }
    if (!lines_.next(line)) {
      read.inputEnded = true;
      return read;
    }
    ++lineNo_;
    if (!lines_.overlong() && line.find_first_not_of(" \t") == std::string_view::npos) continue;
    batch.add(line, lineNo_, lines_.overlong());
    if (batch.full(limit)) {
      read.moreWaiting = lines_.moreWaiting();
      return read;
    }
  }
  read.inputEnded = true;  // the run stopped: nothing more is read
  return read;
}

void JsonLinePool::writeEverythingRead() {
  std::unique_lock lock(mutex_);
  allWritten_.wait(lock, [this] { return inFlight_.empty() && !writing_; });
  writing_ = true;
  lock.unlock();
  flushOut();
  lock.lock();
  takeBackReusable();
  writing_ = false;
}

void JsonLinePool::flushOut() {
  if (stopped()) return;
  if (outFd_ >= 0) {
    writeHeld();
    return;
  }
  writePending();
  out_.flush();
  if (!out_) stopped_.store(true, std::memory_order_release);
}

void JsonLinePool::writeAnswered(std::unique_lock<std::mutex>& lock) {
  // One thread writes at a time; the others leave the batches they
  // answered to it (it looks at the oldest again before it stops).
  if (writing_) return;
  writing_ = true;
  while (!inFlight_.empty() && inFlight_.front()->answered) {
    const bool wasFull = inFlight_.size() >= capacity();
    std::unique_ptr<JsonLineBatch> batch = std::move(inFlight_.front());
    inFlight_.pop_front();
    lock.unlock();
    if (wasFull) readerWanted_.notify_one();  // room for the next batch
    outSizeHint_.store(std::min(batch->out.size() + batch->out.size() / 4, kKeptBatchBytes / 2),
                       std::memory_order_relaxed);
    write(std::move(batch));
    lock.lock();
    takeBackReusable();
  }
  writing_ = false;
  if (inFlight_.empty()) allWritten_.notify_all();
}

void JsonLinePool::takeBackReusable() {
  for (std::unique_ptr<JsonLineBatch>& b : reusable_) spare_.push_back(std::move(b));
  reusable_.clear();
}

void JsonLinePool::reuse(std::unique_ptr<JsonLineBatch> batch) {
  // Used again, its buffers grown already (one that held a giant answer goes).
  if (batch->out.capacity() + batch->text.capacity() > kKeptBatchBytes) return;
  batch->clear();
  reusable_.push_back(std::move(batch));
}

void JsonLinePool::writePending() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void JsonLinePool::writeHeld() {
  iov_.clear();
  for (const std::unique_ptr<JsonLineBatch>& b : held_)
    if (!b->out.empty()) iov_.push_back(iovec{b->out.data(), b->out.size()});
  std::size_t next = 0;
  while (next < iov_.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(iov_.size() - next, IOV_MAX));
    const ssize_t wrote = ::writev(outFd_, iov_.data() + next, count);
    if (wrote <= 0) {
      if (wrote < 0 && errno == EINTR) continue;
      // Output that cannot be written (a full disk, /dev/full) ends the run
      // as a line that stops it does: every later answer would be lost too.
      outputFailed_ = true;
      stopped_.store(true, std::memory_order_release);
      break;
    }
    // What a write left over is written by the next.
    auto left = static_cast<std::size_t>(wrote);
    while (next < iov_.size() && left >= iov_[next].iov_len) left -= iov_[next++].iov_len;
    if (left > 0) {
      iov_[next].iov_base = static_cast<char*>(iov_[next].iov_base) + left;
      iov_[next].iov_len -= left;
    }
  }
  for (std::unique_ptr<JsonLineBatch>& b : held_) reuse(std::move(b));
  held_.clear();
  heldBytes_ = 0;
}

void JsonLinePool::write(std::unique_ptr<JsonLineBatch> batch) {
  if (stopped()) {
    reuse(std::move(batch));
    return;
  }
  errorLines_ += batch->errorLines;
  const bool fatal = batch->fatal;
  if (fatal) {
    fatalLine_ = batch->fatalLine;
    fatalMessage_ = batch->fatalMessage;
  }
  if (outFd_ >= 0) {
    // Held until they fill a large write, which takes them all at once
    // from their own buffers.
    heldBytes_ += batch->out.size();
    held_.push_back(std::move(batch));
    if (heldBytes_ >= kDescriptorBlock || fatal) writeHeld();
  } else {
    // Small answers are gathered into large writes; a batch of half a
    // block or more is written from its own buffer (after what was
    // gathered), not copied.
    if (batch->out.size() >= kOutputBlock / 2) {
      if (!pending_.empty()) writePending();
      out_.write(batch->out.data(), static_cast<std::streamsize>(batch->out.size()));
    } else {
      pending_ += batch->out;
      if (pending_.size() >= kOutputBlock) writePending();
    }
    if (fatal) writePending();
    reuse(std::move(batch));
    if (!out_) stopped_.store(true, std::memory_order_release);
  }
  if (fatal) {
    // Every answer before the line is out before it is reported.
    if (outFd_ < 0) out_.flush();
    stopped_.store(true, std::memory_order_release);
  }
}

}  // namespace quorix
