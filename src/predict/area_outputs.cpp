#include "predict/area_outputs.hpp"

#include <ostream>
#include <sstream>

#include "area/picture/area_picture.hpp"
#include "host/file_store.hpp"
#include "predict/area_csv.hpp"

namespace quorix {

namespace {

std::optional<std::string> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeFile(const std::string& path, const std::string& bytes) { return writeOutputFile(path, bytes); }

std::string pictureBandName(const AreaOptions& o, const BandEntry& band) {
  switch (o.quantity) {
    case AreaQuantity::signal:
    case AreaQuantity::snr:
    case AreaQuantity::smeter: return bandName(band.frequency);
    case AreaQuantity::muf: return "muf";
    case AreaQuantity::luf: return "luf";
    case AreaQuantity::hops: return "hops";
  }
  return {};
}

}  // namespace

std::unique_ptr<AreaOutputs> AreaOutputs::open(const AreaOptions& o, const AreaJob& job, std::ostream& out,
                                               std::string& error) {
  std::unique_ptr<AreaOutputs> outputs(new AreaOutputs(o));
  outputs->pictures_ = !o.pngFile.empty() || !o.svgFile.empty();
  if (outputs->pictures_) {
    const std::optional<std::string> bytes = fileBytes(kWorldFileName);
    if (!bytes) {
      error = std::string("cannot open ") + kWorldFileName + " (the map's outlines, read from the current directory)";
      return nullptr;
    }
    outputs->world_ = decodeWorldRecords(*bytes);
  }
  const bool csvToOut = o.csvFile == "-" || (o.csvFile.empty() && !outputs->pictures_);
  if (csvToOut) {
    outputs->csv_ = &out;
  } else if (!o.csvFile.empty()) {
    outputs->csvFile_.open(o.csvFile, std::ios::binary | std::ios::trunc);
    if (!outputs->csvFile_) {
      error = "cannot write " + o.csvFile;
      return nullptr;
    }
    outputs->csv_ = &outputs->csvFile_;
  }
  if (outputs->csv_ != nullptr) *outputs->csv_ << areaCsvHeader(job.bands, job.signals.has_value());
  return outputs;
}

AreaOutputs::~AreaOutputs() {
  // Whatever way the run ends, the font caches go before the process does.
  if (pictures_) releasePictureCaches();
}

bool AreaOutputs::write(const AreaJob& job, const AreaResult& result, std::string& error,
                        std::span<const std::string> csvRows) {
  if (csv_ != nullptr) {
    if (csvRows.empty()) writeAreaCsvRows(*csv_, job, result, options_.threads);
    else writeAreaCsvText(*csv_, csvRows);
  }
  return writePictures(job, result, error);
}

bool AreaOutputs::writePictures(const AreaJob& job, const AreaResult& result, std::string& error) {
  if (!pictures_) return true;
  const AreaOptions& o = options_;
  const std::size_t pictureBands = perBand(o.quantity) ? job.bands.size() : 1;
  for (std::size_t b = 0; b < pictureBands; ++b) {
    const AreaPictureInput input{job, result, o.quantity, static_cast<int>(b), o.projection, world_, o.threads, o.call};
    for (const auto& [pattern, format] :
         {std::pair{&o.pngFile, PictureFormat::png}, std::pair{&o.svgFile, PictureFormat::svg}}) {
      if (pattern->empty()) continue;
      const std::string name = pictureFileName(*pattern, job.utcHours, pictureBandName(o, job.bands[b]));
      const std::string bytes = renderAreaPicture(input, format, error);
      if (bytes.empty()) return false;
      if (!writeFile(name, bytes)) {
        error = "cannot write " + name;
        return false;
      }
    }
  }
  return true;
}

bool AreaOutputs::finish(std::string& error) {
  // Standard output that could not be written is said by the tool's main,
  // as for every mode.
  if (csv_ == &csvFile_ && !csvFile_.flush()) {
    error = "cannot write " + options_.csvFile;
    return false;
  }
  return true;
}

}  // namespace quorix
