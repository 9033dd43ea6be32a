#include "predict/spots_mode.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "cluster/band_plan.hpp"
#include "cluster/cluster_client.hpp"
#include "cluster/cluster_lines.hpp"
#include "cluster/spot_judge.hpp"
#include "atlas/atlas_matching.hpp"
#include "cluster/spot_place.hpp"
#include "core/data_file_names.hpp"
#include "engine/engine.hpp"
#include "predict/dx_lookup.hpp"
#include "predict/report_mode.hpp"
#include "predict/request_lines.hpp"
#include "predict/sea_source.hpp"
#include "predict/settings_overrides.hpp"
#include "predict/solar_sunspots.hpp"
#include "predict/spot_lines.hpp"
#include "predict/tool_clock.hpp"
#include "predict/tool_options.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

constexpr const char* kTool = "quorix87-predict: ";

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop(int) { stopRequested = 1; }

// Where the spots of the run are judged from, and which are written.
class SpotDesk {
 public:
  SpotDesk(ProgramSettings settings, const DxAtlas& atlas, SeaLandQuery& sea, const ToolOptions& o,
           std::ostream& out, std::ostream& err)
      : settings_(std::move(settings)), atlas_(atlas), sea_(sea), options_(o), out_(out), err_(err) {
    if (o.signalRule) noise_ = o.signalRule->noise;
    for (const float mhz : o.overrides.bands) {
      if (const auto band = amateurBandOf(static_cast<double>(mhz) * 1000.0)) bands_.insert(std::string(band->name));
    }
    if (!o.date.empty()) {
      const int month = std::stoi(o.date.substr(0, 2));
      const int day = std::stoi(o.date.substr(3, 2));
      const auto thisYear =
          std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(toolNow())}.year();
      replayDay_ = std::chrono::sys_days{thisYear / month / day};
    }
  }

  // True while more spots are wanted.
  bool take(const std::string& line) {
    if (const auto wwv = parseWwvLine(line)) {
      // A node's solar announcement stands in for the sunspot number unless
      // the operator gave one.
      if (!options_.overrides.ssn && !options_.sunspotSource) {
        const float ssn = fluxToSunspot(-static_cast<float>(wwv->solarFlux));
        if (sunspotNumberInRange(ssn)) {
          settings_.sunspotNumber = ssn;
          err_ << kTool << "WWV de " << wwv->reporter << ": solar flux " << wwv->solarFlux
               << ", the spots are judged at sunspot number " << std::lround(ssn) << "\n";
        }
      }
      return true;
    }
    const std::optional<ClusterSpot> spot = parseSpotLine(line);
    if (!spot) return true;
    const auto band = amateurBandOf(spot->freqKhz);
    if (!bands_.empty() && (!band || bands_.count(std::string(band->name)) == 0)) return true;
    const JudgedSpot judged = judgeSpot(engine_, SpotJudgeSettings{settings_, noise_, sea_}, *spot,
                                        placeOfCall(atlas_, spot->dxCall), received(*spot));
    if (options_.signals.mode && (!judged.mode || judged.mode->name != *options_.signals.mode)) return true;
    if (options_.openOnly && !(judged.path && judged.path->open)) return true;
    out_ << judgedSpotJson(judged);
    out_.flush();
    ++written_;
    return !options_.maxSpots || written_ < *options_.maxSpots;
  }

 private:
  // With --date the spots are of that day (a recording); else of now.
  UtcSeconds received(const ClusterSpot& spot) const {
    if (replayDay_ && spot.minuteOfDay >= 0) return *replayDay_ + std::chrono::minutes(spot.minuteOfDay);
    if (replayDay_) return *replayDay_;
    return toolNow();
  }

  ProgramSettings settings_;
  const DxAtlas& atlas_;
  SeaLandQuery& sea_;
  const ToolOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  NoiseSetting noise_;  // residential unless --noise says otherwise
  Engine engine_;
  std::set<std::string> bands_;
  std::optional<std::chrono::sys_days> replayDay_;
  int written_ = 0;
};

// Lines of a recording, read as the JSON mode reads its requests; a line
// too long for the protocol is skipped whole (never held in memory).
void readRecordedLines(std::istream& in, SpotDesk& desk) {
  RequestLines lines(in, kMaxClusterLineLength);
  std::string_view line;
  while (lines.next(line)) {
    if (!lines.overlong() && !desk.take(std::string(line))) return;
  }
}

void followNode(const ToolOptions& o, SpotDesk& desk, std::ostream& err) {
  ClusterLinkOptions link;
  link.endpoint = *parseClusterEndpoint(o.clusterAddress);
  link.call = o.call;
  ClusterLink node(link);
  stopRequested = 0;
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  while (stopRequested == 0) {
    ClusterLinkNews news = node.takeNews();
    for (const std::string& note : news.notes) err << kTool << note << "\n";
    if (news.droppedLines > 0) err << kTool << "the node sent faster than the spots could be judged: "
                                   << news.droppedLines << " lines left out\n";
    for (const std::string& line : news.lines) {
      if (!desk.take(line)) return;
    }
    if (news.lines.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

bool isSpotsCommand(std::span<const std::string> args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--spots" || a.rfind("--spots=", 0) == 0 || a == "--cluster" || a.rfind("--cluster=", 0) == 0;
  });
}

std::string spotsHelpText() {
  return "usage: quorix87-predict --spots FILE|- [options]\n"
         "       quorix87-predict --cluster HOST:PORT --call CALL [options]\n"
         "Each DX cluster spot (\"DX de SPOTTER: FREQ DXCALL COMMENT HHMMZ\") judged from\n"
         "home: the DX's place by its call, the short path at the spot's UTC, the\n"
         "spot's frequency with the antennas of the nearest band of the table, and\n"
         "the spot's mode (from its comment, else the band plan): one JSON line per\n"
         "spot, {time, spotter, freq_khz, dx, comment, band, mode, place, prefix,\n"
         "lat, lon (east-positive), entity_centre, range_km, azimuth, hops, fmuf,\n"
         "fluf, prcv (dB above 0.5 uV across 50 ohm; S9 = +40 dB), snr (dB in the\n"
         "mode's bandwidth, against the --noise of home), s_meter, s_units, open};\n"
         "a spot that cannot be predicted has \"problem\" instead of the path.\n"
         "Other lines are passed over; a WWV announcement's solar flux sets the\n"
         "sunspot number of the spots after it unless --ssn is given.\n\n" +
         toolOptionsHelp(ToolOptionGroup::spots, kSpotsMode) + toolOptionsHelp(ToolOptionGroup::area, kSpotsMode) +
         "\n" +  // --call, which the area pictures take too
         toolOptionsHelp(ToolOptionGroup::signals, kSpotsMode) +
         "  --mode in this mode keeps only the spots of that mode.\n" +
         toolOptionsHelp(ToolOptionGroup::settings, kSpotsMode) +
         "  --band in this mode keeps only the spots on the bands holding the\n"
         "  frequencies given (--band 14 --band 7: 20 m and 40 m).\n" +
         toolOptionsHelp(ToolOptionGroup::run, kSpotsMode) +
         "  --date in this mode: the UTC day the recorded spots were made (default:\n"
         "  a spot's time is the latest before it was read).\n";
}

int runSpotsTool(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // "--spots --help" asks for the help, not for a file named --help.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << spotsHelpText();
    return kExitDone;
  }
  const ToolOptionsRead read = readToolOptions(args, kSpotsMode);
  if (!read.options) {
    err << kTool << read.error << "\n(quorix87-predict --spots --help lists the options)\n";
    return kExitUsage;
  }
  ToolOptions o = *read.options;
  if (const std::string problem = signalRuleProblem(o); !problem.empty()) {
    err << kTool << problem << "\n";
    return kExitUsage;
  }
  if (o.signals.requiredSnr || o.signals.bandwidth) {
    err << kTool << "--required-snr and --bandwidth are not for spots: each spot is judged in its own mode\n";
    return kExitUsage;
  }
  if (o.spotsFile.empty() == o.clusterAddress.empty()) {
    err << kTool << "give one of --spots FILE and --cluster HOST:PORT\n";
    return kExitUsage;
  }
  if (!o.clusterAddress.empty() && o.call.empty()) {
    err << kTool << "--cluster needs --call CALL, the call the node knows you by\n";
    return kExitUsage;
  }

  std::string error;
  std::optional<ProgramSettings> settings = settingsWithOverrides(o.defaultsFile, o.defaultsFileGiven, o.overrides,
                                                                  error);
  if (!settings) {
    err << kTool << error << "\n";
    return kExitFailure;
  }
  // --ssn now or predicted: the spots are judged at this month's number.
  if (o.sunspotSource) {
    SolarIndicesOnce solar(o.solarSource, productsFor(*o.sunspotSource), err);
    takeSolarSunspots(*o.sunspotSource, solar, monthAt(solar.now()).month, *settings, err);
  }
  std::vector<std::string> notes;
  std::optional<DxAtlas> atlas = readAtlasFiles(o.atlasDir, error, notes);
  if (!atlas) {
    err << kTool << error << "\n";
    return kExitFailure;
  }
  // A session places thousands of calls: the index pays for itself at once
  // (a one-lookup run does without it).
  indexAtlasCalls(*atlas);
  const std::unique_ptr<SeaMap> sea = readSeaMapFile(kSeaMapFileName, error);
  if (!sea) {
    err << kTool << error << " (SEA-MAP.DAT is read from the current directory)\n";
    return kExitFailure;
  }
  SpotDesk desk(*settings, *atlas, *sea, o, out, err);
  if (!o.clusterAddress.empty()) {
    followNode(o, desk, err);
    return kExitDone;
  }
  if (o.spotsFile == "-") {
    readRecordedLines(in, desk);
    return kExitDone;
  }
  std::ifstream file(o.spotsFile, std::ios::binary);
  if (!file) {
    err << kTool << "cannot read " << o.spotsFile << "\n";
    return kExitFailure;
  }
  readRecordedLines(file, desk);
  return kExitDone;
}

}  // namespace quorix
