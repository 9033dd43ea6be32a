#include "predict/json_line_pool.hpp"

#include <algorithm>
#include <new>
#include <system_error>

#include "predict/request_lines.hpp"

namespace quorix {

namespace {

// A batch is closed at this many lines or bytes of lines: small enough to
// spread a few hundred day requests over every core, large enough that
// handing it over costs little beside answering it.
constexpr std::size_t kBatchLines = 16;
constexpr std::size_t kBatchBytes = std::size_t{64} * 1024;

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
}

bool JsonLineBatch::full() const { return lines.size() >= kBatchLines || text.size() >= kBatchBytes; }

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

JsonLinePool::JsonLinePool(int workers, std::shared_ptr<const RequestDefaults> defaults)
    : maxWorkers_(static_cast<std::size_t>(std::max(0, workers))), defaults_(std::move(defaults)) {}

JsonLinePool::~JsonLinePool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workWaiting_.notify_all();
}  // the workers finish the batch in hand and join as workers_ goes

void JsonLinePool::startWorkerIfNeeded() {
  {
    const std::lock_guard lock(mutex_);
    if (workers_.size() >= maxWorkers_ || idle_ >= queue_.size() + 1) return;
  }
  // Workers start as the work needs them: a caller sending a line at a
  // time starts one, not one per core.
  try {
    workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    maxWorkers_ = workers_.size();  // no more threads to be had (a memory limit): the ones started serve
  }
}

void JsonLinePool::submit(std::unique_ptr<JsonLineBatch> batch) {
  auto slot = std::make_shared<Slot>();
  slot->batch = std::move(batch);
  startWorkerIfNeeded();
  if (workers_.empty()) {
    // No worker (one thread asked for, or none could be started): the
    // caller's thread answers.
    if (!ownAnswerer_) ownAnswerer_ = std::make_unique<JsonRequestAnswerer>(defaults_);
    answerBatch(*ownAnswerer_, *slot->batch);
    slot->done = true;
    inFlight_.push_back(std::move(slot));
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(slot);
    inFlight_.push_back(std::move(slot));
  }
  workWaiting_.notify_one();
}

std::unique_ptr<JsonLineBatch> JsonLinePool::takeOldest(bool wait) {
  std::unique_lock lock(mutex_);
  if (inFlight_.empty()) return nullptr;
  if (wait) batchDone_.wait(lock, [this] { return inFlight_.front()->done; });
  if (!inFlight_.front()->done) return nullptr;
  std::unique_ptr<JsonLineBatch> batch = std::move(inFlight_.front()->batch);
  inFlight_.pop_front();
  return batch;
}

void JsonLinePool::work() {
  JsonRequestAnswerer answerer(defaults_);
  while (true) {
    std::shared_ptr<Slot> slot;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      workWaiting_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_) return;
      slot = std::move(queue_.front());
      queue_.pop_front();
    }
    answerBatch(answerer, *slot->batch);
    {
      const std::lock_guard lock(mutex_);
      slot->done = true;
    }
    batchDone_.notify_all();
  }
}

}  // namespace quorix
