#include "predict/area_mode.hpp"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <ostream>
#include <span>
#include <sstream>

#include "area/area_bands.hpp"
#include "area/area_prediction.hpp"
#include "area/picture/area_picture.hpp"
#include "map/world_file.hpp"
#include "predict/area_csv.hpp"
#include "predict/area_options.hpp"
#include "predict/report_mode.hpp"
#include "predict/sea_source.hpp"
#include "predict/settings_overrides.hpp"

namespace quorix {

namespace {

constexpr const char* kTool = "quorix87-predict: ";

std::optional<std::string> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << bytes;
  f.close();
  return static_cast<bool>(f);
}

// The clock when no --date or --utc is given.
std::tm systemClock(bool utc) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (utc) gmtime_r(&now, &tm);
  else localtime_r(&now, &tm);
  return tm;
}

std::string pictureBandName(const AreaOptions& o, const BandEntry& band) {
  switch (o.quantity) {
    case AreaQuantity::signal: return bandName(band.frequency);
    case AreaQuantity::muf: return "muf";
    case AreaQuantity::luf: return "luf";
    case AreaQuantity::hops: return "hops";
  }
  return {};
}

}  // namespace

bool isAreaCommand(std::span<const std::string> args) {
  return std::find(args.begin(), args.end(), "--area") != args.end();
}

int runAreaTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const AreaParse parsed = parseAreaOptions(args);
  if (!parsed.options) {
    err << kTool << parsed.error << "\n(quorix87-predict --area --help lists the options)\n";
    return kExitUsage;
  }
  const AreaOptions& o = *parsed.options;
  if (o.help) {
    out << areaHelpText();
    return kExitDone;
  }

  std::string settingsError;
  const std::optional<ProgramSettings> read = settingsWithOverrides(o.defaultsFile, o.defaultsFileGiven,
                                                                    areaTableOverrides(o), settingsError);
  if (!read) {
    err << kTool << settingsError << "\n";
    return kExitFailure;
  }
  const ProgramSettings& settings = *read;

  AreaJob job;
  if (o.overrides.bands.empty()) {
    job.bands = tableBands(settings);
  } else {
    for (float f : o.overrides.bands) {
      std::optional<BandEntry> band = areaBand(settings, f);
      if (!band) {
        err << kTool << "--band " << bandName(f) << ": not a band of the table and not within 1 to 30 MHz\n";
        return kExitUsage;
      }
      if (o.overrides.antenna) {
        const BandEntry& a = *o.overrides.antenna;
        band->homeHeight = a.homeHeight;
        band->dxHeight = a.dxHeight;
        band->homePol = a.homePol;
        band->dxPol = a.dxPol;
        band->homeGain = a.homeGain;
        band->dxGain = a.dxGain;
        band->homeVertical = !a.homePol.empty() && a.homePol.front() == 'V';
        band->dxVertical = band->homeVertical;
      }
      job.bands.push_back(*band);
    }
  }
  if (job.bands.empty()) {
    err << kTool << o.defaultsFile << " has no band; give one with --band MHZ\n";
    return kExitFailure;
  }
  std::vector<float> hours = o.overrides.utcHours;
  if (hours.empty()) {
    const std::tm now = systemClock(true);
    hours.push_back(static_cast<float>(now.tm_hour) + static_cast<float>(now.tm_min) / 60.0f);
  }
  if (const std::string problem = pictureNameProblem(o, hours.size(), job.bands.size()); !problem.empty()) {
    err << kTool << problem << "\n";
    return kExitUsage;
  }

  if (o.date.empty()) {
    const std::tm today = systemClock(false);
    job.month = today.tm_mon + 1;
    job.day = static_cast<float>(today.tm_mday);
  } else {
    job.month = std::stoi(o.date.substr(0, 2));
    job.day = static_cast<float>(std::stoi(o.date.substr(3, 2)));
  }
  job.home = settings.home;
  job.methodCode = settings.methodCode;
  job.sunspotNumber = settings.sunspotNumber;
  job.transmitterPower = settings.transmitterPower;
  job.minElevation = settings.minElevation;
  job.longPath = o.longPath;
  job.hopRule = o.hopRule;
  job.grid = worldGrid(o.step);

  std::string error;
  const std::unique_ptr<SeaMap> sea = readSeaMapFile(kSeaMapFileName, error);
  if (!sea) {
    err << kTool << error << " (SEA-MAP.DAT is read from the current directory)\n";
    return kExitFailure;
  }
  job.seaLand = sea.get();

  const bool pictures = !o.pngFile.empty() || !o.svgFile.empty();
  // Whatever way the run ends, the font caches go before the process does.
  struct PictureCaches {
    bool used;
    ~PictureCaches() {
      if (used) releasePictureCaches();
    }
  } caches{pictures};
  std::vector<WorldRecord> world;
  if (pictures) {
    const std::optional<std::string> bytes = fileBytes(kWorldFileName);
    if (!bytes) {
      err << kTool << "cannot open " << kWorldFileName << " (the map's outlines, read from the current directory)\n";
      return kExitFailure;
    }
    world = decodeWorldRecords(*bytes);
  }
  const bool csvToOut = o.csvFile == "-" || (o.csvFile.empty() && !pictures);
  std::ofstream csvFile;
  if (!o.csvFile.empty() && !csvToOut) {
    csvFile.open(o.csvFile, std::ios::binary | std::ios::trunc);
    if (!csvFile) {
      err << kTool << "cannot write " << o.csvFile << "\n";
      return kExitFailure;
    }
  }
  std::ostream* csv = csvToOut ? &out : (csvFile.is_open() ? &csvFile : nullptr);
  if (csv != nullptr) *csv << areaCsvHeader(job.bands);

  // Several hours go through predictAreaHours a batch at a time: each
  // point's hours on one engine are faster, and the batch bounds the memory.
  constexpr std::size_t kPointHoursPerBatch = 400000;
  const std::size_t perBatch =
      std::max<std::size_t>(1, kPointHoursPerBatch / static_cast<std::size_t>(std::max(1, job.grid.points())));
  for (std::size_t first = 0; first < hours.size(); first += perBatch) {
    const std::span<const float> batch(hours.data() + first, std::min(perBatch, hours.size() - first));
    const std::vector<AreaResult> results = predictAreaHours(job, batch, o.threads);
    for (std::size_t h = 0; h < batch.size(); ++h) {
      const float utc = batch[h];
      const AreaResult& result = results[h];
      job.utcHours = utc;
      if (std::none_of(result.points.begin(), result.points.end(), [](const AreaPoint& p) { return p.predicted; })) {
        err << kTool << "no prediction: " << statusMessage(result.points.front().status) << "\n";
        return kExitFailure;
      }
      if (csv != nullptr) {
        std::string rows;
        appendAreaCsvRows(rows, job, result);
        *csv << rows;
      }
      const std::size_t pictureBands = o.quantity == AreaQuantity::signal ? job.bands.size() : 1;
      for (std::size_t b = 0; b < pictureBands && pictures; ++b) {
        const AreaPictureInput input{job, result, o.quantity, static_cast<int>(b), o.projection, world, o.threads};
        for (const auto& [pattern, format] :
             {std::pair{&o.pngFile, PictureFormat::png}, std::pair{&o.svgFile, PictureFormat::svg}}) {
          if (pattern->empty()) continue;
          const std::string name = pictureFileName(*pattern, utc, pictureBandName(o, job.bands[b]));
          if (!writeFile(name, renderAreaPicture(input, format))) {
            err << kTool << "cannot write " << name << "\n";
            return kExitFailure;
          }
        }
      }
    }
  }
  if (csv != nullptr && !csv->flush()) {
    err << kTool << "cannot write the CSV\n";
    return kExitFailure;
  }
  return kExitDone;
}

}  // namespace quorix
