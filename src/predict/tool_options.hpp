#pragma once
// Every option of quorix87-predict, each one row of one table
// (tool_options.cpp): its name, its value, the modes that take it, its help
// and how its value is read.  A name means the same in every mode and its
// value is read by one rule; a mode's run decides only what it does with it.
// To add an option, add its row.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "area/area_prediction.hpp"
#include "area/picture/map_projection.hpp"
#include "area/signal_classes.hpp"
#include "core/data_file_names.hpp"
#include "core/option_grammar.hpp"
#include "predict/output_options.hpp"
#include "predict/settings_overrides.hpp"
#include "prediction/signal_request.hpp"
#include "solar/sunspot_choice.hpp"

namespace quorix {

// The modes a row belongs to.
inline constexpr unsigned kPathMode = 1u;  // one path: the command-line mode
inline constexpr unsigned kAreaMode = 2u;  // --area
inline constexpr unsigned kJsonMode = 4u;  // --json: its workers, and the settings its requests' missing fields take
inline constexpr unsigned kSpotsMode = 8u;  // --spots, --cluster
inline constexpr unsigned kEveryMode = kPathMode | kAreaMode;

struct ToolOptions {
  // Every mode.
  std::string defaultsFile = kDefaultsFileName;
  bool defaultsFileGiven = false;  // --def: the file must be there
  std::string date;                // "MM-DD"; empty: the system clock
  SettingsOverrides overrides;     // home, SSN, power, bands, UTC ... over the defaults file
  bool longPath = false;
  bool help = false;
  std::optional<SunspotSource> sunspotSource;  // --ssn now or --ssn predicted (overrides.ssn is then empty)
  std::optional<std::string> solarSource;      // --solar-source BASE
  bool showSolar = false;                      // --solar
  SignalRequest signals;                 // --mode, --noise, --required-snr, --bandwidth as given
  std::optional<SignalRule> signalRule;  // what they make (see signalRuleProblem); empty: none given

  // One path.
  std::optional<float> lat;      // degrees, north-positive
  std::optional<float> lonWest;  // degrees, west-positive as the operator types it
  // Or the DX from the atlas files, as options 1 and 2 find it.
  std::optional<std::string> prefix;
  std::optional<std::string> country;
  std::optional<int> pick;          // candidate number when several places match
  std::optional<std::string> grid;  // or the DX as a checked grid locator
  std::string atlasDir = ".";       // where QUORIX.ATL and PREFIX.ATL are read
  std::string time;                 // "HH:MM", home local clock time; empty: the system clock
  OutputOptions outputs;            // --format, --output, --chart, --paper
  bool summary = false;
  bool report = false;
  bool diagnostic = false;

  // --area.
  int step = 2;  // degrees
  HopRule hopRule = HopRule::betterOfTwo;
  AreaQuantity quantity = AreaQuantity::signal;
  std::string csvFile;  // "-": standard output
  std::string pngFile;  // may hold {utc} and {band}
  std::string svgFile;
  Projection projection = Projection::plate;
  int threads = 0;  // 0: one per core

  // --spots, --cluster.
  std::string spotsFile;       // recorded cluster lines; "-": standard input
  std::string clusterAddress;  // HOST:PORT of a node
  std::string call;            // the operator's call (upper case): the node's login, the area pictures' title
  bool openOnly = false;       // only the spots open for their mode
  std::optional<int> maxSpots;  // stop after this many spots written
};

using ToolOptionRow = OptionRow<ToolOptions>;

// The rows, in the groups the help lists them by.
enum class ToolOptionGroup { dx, run, settings, outputs, signals, area, spots, json };
std::span<const ToolOptionRow> toolOptionRows(ToolOptionGroup group);

struct ToolOptionsRead {
  std::optional<ToolOptions> options;
  std::string error;     // set when options is empty
  bool unknown = false;  // the error names an argument that is no option of the mode
};

// Reads args by the rows of mode.  Only each value's own rule is checked
// here; what the options say together is the mode's to check.
ToolOptionsRead readToolOptions(std::span<const std::string> args, unsigned mode);

// Makes o.signalRule from the signal options given: empty when they go
// together (or none was given), else the complaint naming what is accepted.
std::string signalRuleProblem(ToolOptions& o);

// True when arg ("--ssn" or "--ssn=5") is an option mode takes.
bool isToolOption(std::string_view arg, unsigned mode);

// The help lines of a group's rows that mode takes.
std::string toolOptionsHelp(ToolOptionGroup group, unsigned mode);

}  // namespace quorix
