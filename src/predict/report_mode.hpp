#pragma once
// The command-line side of the batch tool: one path prediction from the settings
// of a defaults file, printed as the screen summary, as the printer bytes of
// the 24-hour report, or as the diagnostic dump with the short summary.
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/data_file_names.hpp"
#include "core/printer_sink.hpp"
#include "predict/exit_status.hpp"
#include "predict/output_options.hpp"
#include "predict/settings_overrides.hpp"
#include "predict/summary_text.hpp"
#include "prediction/path_outcome.hpp"
#include "predict/tool_options.hpp"
#include "reports/summary.hpp"
#include "core/records.hpp"

namespace quorix {

// Every option of the tool; the command-line mode reads those of kPathMode.
using CommandLineOptions = ToolOptions;

// True for the options this mode reads.
bool isCommandLineOption(std::string_view arg);

// Which of the tool's modes a command line asks for.  --json reads
// requests and takes no other option; --help anywhere asks for the help
// (so "--json --help" shows it too); no arguments at all is a usage
// error; everything else is the command-line mode, which refuses what it does
// not know.
enum class PredictMode { json, commandLine, help, usage };
PredictMode predictModeFor(std::span<const std::string> args);

struct CommandLineParse {
  std::optional<CommandLineOptions> options;
  std::string error;  // set when options is empty
};
CommandLineParse parseCommandLineOptions(std::span<const std::string> args);

std::string commandLineHelpText();

// What the mode needs from the engine: a predictor over these settings that
// prints to printer (the width it sets on every call, and the dump when
// diagnostic is set).  Empty with an error text when it cannot be made
// (for example SEA-MAP.DAT missing).
struct PredictorMaker {
  std::function<Predictor(const ProgramSettings&, PrinterSink& printer, bool diagnostic, std::string& error)> make;
};

// Finds the DX (by position, prefix or country), reads the defaults file,
// predicts, writes the chosen outputs to out.  Returns one of the statuses.
int runCommandLinePrediction(const CommandLineOptions& options, const PredictorMaker& maker, std::ostream& out,
                       std::ostream& err);

}  // namespace quorix
