#pragma once
// The outputs of an area run, one hour at a time: the CSV (a file, or
// standard output with "--csv -" or when no picture is asked for) and the
// PNG and SVG pictures of each hour (and band, for a signal map).
#include <fstream>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "area/area_prediction.hpp"
#include "map/world_file.hpp"
#include "predict/area_options.hpp"

namespace quorix {

class AreaOutputs {
 public:
  // Opens what the options ask for: the CSV with its header, WORLD.ALL for
  // pictures.  Empty, with error set, when one cannot be opened.
  static std::unique_ptr<AreaOutputs> open(const AreaOptions& options, const AreaJob& job, std::ostream& out,
                                           std::string& error);
  ~AreaOutputs();
  AreaOutputs(const AreaOutputs&) = delete;
  AreaOutputs& operator=(const AreaOutputs&) = delete;

  // The hour job.utcHours of result.  False, with error set, when a file
  // cannot be written.
  // csvRows, when given, are the hour's CSV rows already made, one text per
  // grid row (appendAreaCsvGridRow).
  bool write(const AreaJob& job, const AreaResult& result, std::string& error,
             std::span<const std::string> csvRows = {});
  // The hour's pictures alone, for an hour whose CSV rows went to csv()
  // as they were made.
  bool writePictures(const AreaJob& job, const AreaResult& result, std::string& error);

  // True when a CSV is written.
  bool writesCsv() const { return csv_ != nullptr; }
  // Where the CSV goes (after its header); null when none is written.
  std::ostream* csv() const { return csv_; }

  // The CSV flushed; false, with error set, when it could not be written.
  bool finish(std::string& error);

 private:
  explicit AreaOutputs(const AreaOptions& options) : options_(options) {}

  const AreaOptions& options_;
  std::ofstream csvFile_;
  std::ostream* csv_ = nullptr;  // the standard output given to open, csvFile_ or none
  bool pictures_ = false;
  std::vector<WorldRecord> world_;
};

}  // namespace quorix
