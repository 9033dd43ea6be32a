#pragma once
// The batch tool's JSON mode: newline-delimited requests in, one result
// line per request out, in order.  Every prediction is a new engine's, so
// the lines can be answered on several threads, each with its own engine,
// and the output is the same for any number of them.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "predict/request_fields.hpp"
#include "predict/request_reader.hpp"
#include "predict/sea_source.hpp"
#include "predict/shortest_float.hpp"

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
  std::unique_ptr<FloatTextCache> texts_ = std::make_unique<FloatTextCache>();
};

// The error line answering line lineNo, with its line end.
void appendJsonErrorLine(std::string& out, const std::string& message, long lineNo);

// Worker threads for `threads` (0: one per core, at least 1).
int jsonWorkerCount(int threads);

// Reads requests until the end of in and answers them on `threads`
// workers (0: one per core; 1: on the calling thread), in input order.
// Blank lines are skipped.  Results are gathered into large writes and
// written out whenever the input has nothing more waiting (once every line
// read so far is answered), so a caller feeding one line at a time gets
// each answer at once.  Returns the exit status: 0, or 1 after a fatal
// error (reported on err), or when any line was answered with an error line.
int runJsonMode(std::istream& in, std::ostream& out, std::ostream& err, int threads = 1,
                const RequestDefaults& defaults = {});

// What the requests' missing fields take in a run started with args (the
// tool's arguments: --json, --def, --date and the settings options): the
// defaults file with the options over it, the date given or today, --utc or
// the home's local time now.  Empty, with error set, when --def names a
// file that cannot be used or an option is wrong; a missing or unusable
// shipped defaults file only leaves the settings out (their problem said
// in each complaint about a missing field).
std::optional<RequestDefaults> jsonRequestDefaults(std::span<const std::string> args, std::string& error,
                                                   std::ostream& notes);

}  // namespace quorix
