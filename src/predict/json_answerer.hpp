#pragma once
// One answerer of the JSON mode's request lines (its workers each hold
// one); the mode's pool and the mode itself both use it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "predict/request_fields.hpp"
#include "predict/request_reader.hpp"
#include "predict/sea_source.hpp"

namespace quorix {

// Answers request lines one after another with one engine, one set of sea
// sources and one reader, as each worker of the JSON mode does.
class JsonRequestAnswerer {
 public:
  JsonRequestAnswerer();
  // defaults: what the requests' missing fields take.
  explicit JsonRequestAnswerer(std::shared_ptr<const RequestDefaults> defaults);

  // Appends the answer to one input line (1-based number lineNo) to out,
  // with its line end.  The line's buffer must hold kLinePadding readable
  // bytes after it (capacity counts from line.data()).  Returns false, with
  // the message in fatal and out untouched, when the run cannot go on: a
  // sea/land grid file that cannot be used.
  bool answer(std::string_view line, std::size_t capacity, long lineNo, std::string& out, std::string& fatal);

  // The same for a line in any buffer (it is copied into a padded one).
  bool answer(std::string_view line, long lineNo, std::string& out, std::string& fatal);

  // Lines answered with an error line so far.
  long errorLines() const { return errorLines_; }

 private:
  void appendPrediction(const JsonRequest& rq, SeaLandQuery& sea, std::string& out, std::string& failure);

  std::shared_ptr<const RequestDefaults> defaults_;
  Engine engine_;
  SeaSources seas_;
  RequestReader reader_;
  std::string padded_;
  long errorLines_ = 0;
};

// The error line answering line lineNo, with its line end.
void appendJsonErrorLine(std::string& out, const std::string& message, long lineNo);

}  // namespace quorix
