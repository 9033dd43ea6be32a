#include "predict/area_csv_stream.hpp"

#include <ostream>

namespace quorix {

InOrderCsvRows::InOrderCsvRows(std::ostream& out, std::vector<std::string>& rows)
    : out_(out), rows_(rows), done_(rows.size(), false) {}

void InOrderCsvRows::done(std::size_t row, bool predicted) {
  std::unique_lock lock(mutex_);
  done_[row] = true;
  predicted_ = predicted_ || predicted;
  if (writing_ || !predicted_) return;
  writing_ = true;
  while (next_ < rows_.size() && done_[next_]) {
    std::size_t end = next_;
    while (end < rows_.size() && done_[end]) ++end;
    const std::size_t from = next_;
    // The rows from..end are finished and no other worker touches them:
    // written without the lock, so the others can mark theirs meanwhile.
    lock.unlock();
    for (std::size_t r = from; r < end; ++r) {
      out_.write(rows_[r].data(), static_cast<std::streamsize>(rows_[r].size()));
      std::string().swap(rows_[r]);
    }
    lock.lock();
    next_ = end;
  }
  writing_ = false;
}

bool InOrderCsvRows::allWritten() {
  const std::lock_guard lock(mutex_);
  return next_ == rows_.size();
}

}  // namespace quorix
