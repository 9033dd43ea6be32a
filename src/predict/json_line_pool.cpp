#include "predict/json_line_pool.hpp"

#include <algorithm>
#include <chrono>
#include <new>
#include <ostream>
#include <system_error>

#include "predict/request_lines.hpp"

namespace quorix {

namespace {

// A batch is closed at this many lines or bytes of lines, or sooner at
// about this much of a worker's time: the end of the input then finds
// every worker busy to within a fraction of a millisecond, and handing a
// batch over (a few microseconds) stays small beside answering it.
constexpr std::size_t kBatchLines = 16;
constexpr std::size_t kBatchBytes = std::size_t{64} * 1024;
constexpr std::chrono::nanoseconds kBatchTime = std::chrono::microseconds(200);

// Answers are written out in blocks of about this size.
constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;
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

// Answers batch, and returns how long it took a line.
std::int64_t answerTimed(JsonRequestAnswerer& answerer, JsonLineBatch& batch) {
  const auto start = std::chrono::steady_clock::now();
  answerBatch(answerer, batch);
  const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  return took.count() / static_cast<std::int64_t>(std::max<std::size_t>(1, batch.lines.size()));
}

}  // namespace

JsonLinePool::JsonLinePool(int workers, std::shared_ptr<const RequestDefaults> defaults, std::ostream& out)
    : maxWorkers_(static_cast<std::size_t>(std::max(0, workers))),
      startable_(maxWorkers_),
      defaults_(std::move(defaults)),
      out_(out) {
  workers_.reserve(maxWorkers_);
}

JsonLinePool::~JsonLinePool() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    stopped_.store(true, std::memory_order_release);  // nothing more is written
    startDone_.wait(lock, [this] { return starting_ == 0; });
  }
  workWaiting_.notify_all();
  // The workers go before the batches, so their buffers are freed by a
  // process with one thread left.
  for (std::thread& w : workers_) w.join();
}

std::size_t JsonLinePool::batchLines() const {
  if (maxWorkers_ == 0) return kBatchLines;
  const std::int64_t perLine = nanosecondsPerLine_.load(std::memory_order_relaxed);
  // Until a batch is answered, a line at a time: the first lines spread
  // over the workers as they start.
  if (perLine <= 0) return 1;
  return std::clamp<std::size_t>(static_cast<std::size_t>(kBatchTime.count() / perLine), 1, kBatchLines);
}

std::unique_ptr<JsonLineBatch> JsonLinePool::emptyBatch() {
  {
    const std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      std::unique_ptr<JsonLineBatch> batch = std::move(spare_.back());
      spare_.pop_back();
      return batch;
    }
  }
  // Room for as many answers as the last batch had, so the answers are
  // written into it once, not copied as it grows.
  auto batch = std::make_unique<JsonLineBatch>();
  batch->out.reserve(outSizeHint_.load(std::memory_order_relaxed));
  return batch;
}

bool JsonLinePool::moreWorkersWanted() const {
  return !stopping_ && workers_.size() + starting_ < startable_ && queue_.size() > idle_ + coming_;
}

void JsonLinePool::startWorker(std::unique_lock<std::mutex>& lock) {
  ++starting_;
  ++coming_;
  lock.unlock();
  std::thread worker;
  bool started = true;
  try {
    worker = std::thread([this] { work(); });
  } catch (const std::system_error&) {
    started = false;  // no more threads to be had (a memory limit): the ones started serve
  }
  lock.lock();
  --starting_;
  if (started) {
    workers_.push_back(std::move(worker));
  } else {
    --coming_;
    startable_ = workers_.size() + starting_;
  }
  if (starting_ == 0) startDone_.notify_all();
}

void JsonLinePool::submit(std::unique_ptr<JsonLineBatch> batch, bool answerHere) {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return inFlight_.size() < capacity() || stopped(); });
  if (stopped()) return;
  JsonLineBatch& b = *batch;
  inFlight_.push_back(std::move(batch));
  const bool noWorker = workers_.empty() && starting_ == 0;
  if (!(noWorker && (answerHere || startable_ == 0))) {
    queue_.push_back(&b);
    if (idle_ > 0) {
      lock.unlock();
      workWaiting_.notify_one();
      return;
    }
    // The caller starts the first worker; the workers start the others
    // as batches wait, so this thread goes on reading.
    if (!noWorker) return;
    startWorker(lock);
    if (!workers_.empty()) return;
    queue_.pop_back();  // none could be started: this thread answers, now and from now on
  }
  lock.unlock();
  if (!ownAnswerer_) ownAnswerer_ = std::make_unique<JsonRequestAnswerer>(defaults_);
  if (maxWorkers_ == 0) {
    answerBatch(*ownAnswerer_, b);
  } else {
    nanosecondsPerLine_.store(answerTimed(*ownAnswerer_, b), std::memory_order_relaxed);
  }
  lock.lock();
  b.answered = true;
  writeAnswered(lock);
}

void JsonLinePool::work() {
  JsonRequestAnswerer answerer(defaults_);
  std::unique_lock lock(mutex_);
  --coming_;
  while (true) {
    ++idle_;
    workWaiting_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --idle_;
    if (stopping_) return;
    JsonLineBatch& batch = *queue_.front();
    queue_.pop_front();
    if (moreWorkersWanted()) startWorker(lock);
    const bool answer = !stopped();
    lock.unlock();
    if (answer) nanosecondsPerLine_.store(answerTimed(answerer, batch), std::memory_order_relaxed);
    lock.lock();
    batch.answered = true;
    writeAnswered(lock);
  }
}

void JsonLinePool::writeAnswered(std::unique_lock<std::mutex>& lock) {
  // One thread writes at a time; the others leave the batches they
  // answered to it (it looks at the oldest again before it stops).
  if (writing_) return;
  writing_ = true;
  while (!inFlight_.empty() && inFlight_.front()->answered) {
    std::unique_ptr<JsonLineBatch> batch = std::move(inFlight_.front());
    inFlight_.pop_front();
    lock.unlock();
    written_.notify_one();  // room for the next batch
    if (!stopped()) write(*batch);
    outSizeHint_.store(std::min(batch->out.size() + batch->out.size() / 4, kKeptBatchBytes / 2),
                       std::memory_order_relaxed);
    // Used again, its buffers grown already (one that held a giant answer goes).
    const bool keep = batch->out.capacity() + batch->text.capacity() <= kKeptBatchBytes;
    if (keep) {
      batch->clear();
    } else {
      batch.reset();
    }
    lock.lock();
    if (keep) spare_.push_back(std::move(batch));
  }
  writing_ = false;
  written_.notify_one();
}

void JsonLinePool::writePending() {
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void JsonLinePool::write(JsonLineBatch& batch) {
  if (batch.out.size() >= kOutputBlock) {
    writePending();
    out_.write(batch.out.data(), static_cast<std::streamsize>(batch.out.size()));
  } else {
    pending_ += batch.out;
    if (pending_.size() >= kOutputBlock) writePending();
  }
  errorLines_ += batch.errorLines;
  if (batch.fatal) {
    // Every answer before the line is out before it is reported.
    writePending();
    out_.flush();
    fatalLine_ = batch.fatalLine;
    fatalMessage_ = batch.fatalMessage;
    stopped_.store(true, std::memory_order_release);
  }
  // Output that cannot be written (a full disk, /dev/full) ends the run as
  // a line that stops it does: every later answer would be lost too.
  if (!out_) stopped_.store(true, std::memory_order_release);
}

void JsonLinePool::flushAll() {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [this] { return inFlight_.empty() && !writing_; });
  writing_ = true;
  lock.unlock();
  if (!stopped()) {
    writePending();
    out_.flush();
    if (!out_) stopped_.store(true, std::memory_order_release);
  }
  lock.lock();
  writing_ = false;
}

}  // namespace quorix
