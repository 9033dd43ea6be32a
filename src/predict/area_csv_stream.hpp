#pragma once
// An hour's CSV rows written in row order while the workers still predict
// the rows after them, so the text of a world map is not written in one
// serial stretch after the last row.  The worker that finishes the next row
// in order writes it and every finished row after it; the others go on.
// Rows wait until a row with a predicted point is done: an hour without any
// prediction is a failure and writes none of its rows.
#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

namespace quorix {

class InOrderCsvRows {
 public:
  // rows: one text per grid row, each made by the worker that calls done.
  InOrderCsvRows(std::ostream& out, std::vector<std::string>& rows);

  // Row `row`'s text is made; `predicted`: it holds a predicted point.
  // Called on the workers.  A written row's text is released.
  void done(std::size_t row, bool predicted);

  // Every row written (after the last done).
  bool allWritten();

 private:
  std::ostream& out_;
  std::vector<std::string>& rows_;
  std::mutex mutex_;
  std::vector<bool> done_;
  std::size_t next_ = 0;  // the first row not yet written
  bool writing_ = false;  // a worker is writing rows [next_, ...)
  bool predicted_ = false;
};

}  // namespace quorix
