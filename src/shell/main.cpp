// The interactive program: the platform chosen by the options (the options
// choose only how the screen and keys are realised), then the run from the
// title screen through the options menu to the map and the main loop.
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/version.hpp"
#include "platform/backend_options.hpp"
#include "cluster/cluster_client.hpp"
#include "host/data_folder.hpp"
#include "host/file_store.hpp"
#include "platform/platform.hpp"
#include "shell/application.hpp"
#include "shell/session_sunspots.hpp"
#include "solar/solar_cache.hpp"
#include "solar/solar_source.hpp"
#include "solar/solar_update.hpp"
#include "shell/title_screen.hpp"
#include "host/time_zone.hpp"

namespace {

// A recorded cluster session is a few hundred kilobytes at most.
constexpr std::size_t kSpotsFileMaxBytes = 16u << 20;

// Where F12's spots come from; throws ProgramExit(1, message) for a bad one.
quorix::SpotSource spotSource(const quorix::BackendOptions& options) {
  using quorix::ProgramExit;
  quorix::SpotSource source;
  if (!options.spotsFile.empty() && !options.clusterAddress.empty())
    throw ProgramExit(1, "give one of --spots FILE and --cluster HOST:PORT");
  if (!options.clusterAddress.empty()) {
    const std::optional<quorix::ClusterEndpoint> endpoint = quorix::parseClusterEndpoint(options.clusterAddress);
    if (!endpoint) throw ProgramExit(1, "--cluster needs HOST:PORT, not \"" + options.clusterAddress + "\"");
    if (options.call.empty()) throw ProgramExit(1, "--cluster needs --call CALL, the call the node knows you by");
    quorix::ClusterLinkOptions link;
    link.endpoint = *endpoint;
    link.call = options.call;
    source.node = link;
  }
  if (!options.spotsFile.empty()) {
    const quorix::DataFileRead file = quorix::readDataFile(options.spotsFile, kSpotsFileMaxBytes);
    if (!file.bytes) {
      throw ProgramExit(1, "the spots file " + options.spotsFile + ": " +
                               quorix::dataFileProblemText(file.problem, kSpotsFileMaxBytes));
    }
    std::string line;
    for (const char c : *file.bytes) {
      if (c == '\n') {
        source.recordedLines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) source.recordedLines.push_back(line);
    if (source.recordedLines.empty()) source.recordedLines.emplace_back();  // an empty file is still a source
  }
  return source;
}

// Text for standard output that cannot be written (a full disk, /dev/full)
// is an error, not a finished run.
int printed(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "quorix87: the output could not be written to standard output\n");
  return 1;
}

// A folder named on the command line means the folder the program was
// started in; a URL is left as it is.
std::string absoluteUnlessUrl(const std::filesystem::path& base, const std::string& source) {
  return source.find("://") == std::string::npos ? quorix::absoluteFrom(base, source) : source;
}

// The indices --ssn now|predicted needs, had once at the start (fetched,
// or from the data folder's cache); the typed number when none is asked for.
quorix::SessionSunspots sessionSunspots(const quorix::BackendOptions& options, std::vector<std::string>& notes) {
  const std::optional<quorix::SunspotSource> source = quorix::sunspotSourceNamed(options.sunspots);
  if (!source) return {};
  quorix::SolarRequest request;
  request.products = quorix::productsFor(*source);
  if (!options.solarSource.empty()) request.base = options.solarSource;
  request.now = static_cast<std::int64_t>(std::time(nullptr));
  request.cacheFile = quorix::kSolarCacheFile;
  quorix::SolarOutcome got = quorix::obtainSolarIndices(request);
  notes = std::move(got.notes);
  return quorix::SessionSunspots(*source, std::move(got.indices), request.now);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorix;
  // Past a file-size limit a write fails, and is handled as on a full disk,
  // instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (wantsUsage(args)) return printed(usageText());
    if (wantsVersion(args)) return printed(versionLine("quorix87") + "\n");
    std::string dataDirError;
    const std::optional<std::string> dataDir = takeDataDirOption(args, dataDirError);
    if (!dataDirError.empty()) throw ProgramExit(1, dataDirError);
    // The home zone first: the clock given to the headless backend is read on it.
    std::string zoneError;
    if (const std::optional<std::string> zone = takeTimeZoneOption(args, zoneError)) useTimeZone(*zone);
    if (!zoneError.empty()) throw ProgramExit(2, zoneError);
    if (const char* tz = std::getenv("TZ"); tz && !timeZoneKnown(tz))
      throw ProgramExit(2, "TZ: no time zone is called \"" + std::string(tz) + "\"");
    if (const std::string notice = timeZoneNotice("quorix87"); !notice.empty())
      std::fprintf(stderr, "%s\n", notice.c_str());
    BackendOptions options = parseBackendOptions(args);
    // Paths typed on the command line mean the folder the program was started in.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    options.keysFile = absoluteFrom(startFolder, options.keysFile);
    options.shotsDir = absoluteFrom(startFolder, options.shotsDir);
    if (!options.spotsFile.empty()) options.spotsFile = absoluteFrom(startFolder, options.spotsFile);
    quorix::SpotSource spots = spotSource(options);
    if (!options.printer.empty() && options.printer.front() != '|')
      options.printer = absoluteFrom(startFolder, options.printer);
    if (!options.solarSource.empty()) {
      if (const std::string problem = solarSourceProblem(absoluteUnlessUrl(startFolder, options.solarSource));
          !problem.empty())
        throw ProgramExit(1, "--solar-source: " + problem);
      options.solarSource = absoluteUnlessUrl(startFolder, options.solarSource);
    }
    std::string folderNotice;
    if (!enterDataFolder("quorix87", argc > 0 ? argv[0] : nullptr, dataDir, folderNotice)) return 1;
    std::vector<std::string> solarNotes;
    SessionSunspots sunspots = sessionSunspots(options, solarNotes);
    auto platform = makePlatform(options);
    // Said once the command line has proved good; a terminal shows it when
    // the screen is given back.
    if (!folderNotice.empty()) std::fprintf(stderr, "%s\n", folderNotice.c_str());
    for (const std::string& note : solarNotes) std::fprintf(stderr, "quorix87: solar indices: %s\n", note.c_str());
    try {
      Application app(*platform, std::move(spots), std::move(sunspots));
      app.run([&platform] { showTitleScreen(*platform); });
    } catch (const ProgramExit& e) {
      platform.reset();  // restores the display before the message
      if (e.status() != 0) std::fprintf(stderr, "quorix87: %s\n", e.what());
      return e.status();
    }
    return 0;
  } catch (const ProgramExit& e) {
    if (e.status() != 0) std::fprintf(stderr, "quorix87: %s\n", e.what());
    return e.status();
  }
}
