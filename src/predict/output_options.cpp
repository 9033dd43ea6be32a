#include "predict/output_options.hpp"

namespace quorix {

std::string outputOptionsProblem(const OutputOptions& o, bool summary, bool report, bool diagnostic) {
  switch (o.format) {
    case OutputFormat::text:
      return {};
    case OutputFormat::csv:
    case OutputFormat::json:
      if (diagnostic) return "--diagnostic has no csv or json form (it is printed text)";
      if (summary && report) return "--format csv and json take --summary or --report, not both";
      return {};
    case OutputFormat::pdf:
      if (summary || (!report && !diagnostic))
        return "--format pdf is the printed output: give --report (or --diagnostic), not --summary";
      return {};
  }
  return {};
}

}  // namespace quorix
