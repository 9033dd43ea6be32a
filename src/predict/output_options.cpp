#include "predict/output_options.hpp"

#include "predict/option_value.hpp"

namespace quorix {

namespace {

const std::string_view kOptions[] = {"--format", "--output", "--chart", "--paper"};

std::string_view optionName(std::string_view arg) { return optionNamed(arg, kOptions); }

bool hasChartEnding(const std::string& name) {
  for (const char* ending : {".png", ".svg", ".pdf"}) {
    const std::string e = ending;
    if (name.size() > e.size()) {
      std::string tail = name.substr(name.size() - e.size());
      for (char& c : tail)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (tail == e) return true;
    }
  }
  return false;
}

}  // namespace

bool isOutputOption(std::string_view arg) { return !optionName(arg).empty(); }

bool takeOutputOption(std::span<const std::string> args, std::size_t& i, OutputOptions& o, std::string& error) {
  const std::string_view name = optionName(args[i]);
  if (name.empty()) return false;
  std::string value;
  if (!optionValue(args, i, name, value, error)) return true;
  if (name == "--format") {
    if (value == "text") o.format = OutputFormat::text;
    else if (value == "csv") o.format = OutputFormat::csv;
    else if (value == "json") o.format = OutputFormat::json;
    else if (value == "pdf") o.format = OutputFormat::pdf;
    else error = "--format must be text, csv, json or pdf, not \"" + value + "\"";
  } else if (name == "--paper") {
    const auto paper = paperNamed(value);
    if (!paper) error = "--paper must be a4 or letter, not \"" + value + "\"";
    else o.paper = *paper;
  } else if (name == "--chart") {
    if (!hasChartEnding(value)) error = "--chart needs a file name ending in .png, .svg or .pdf, not \"" + value + "\"";
    else o.chartFile = value;
  } else if (value.empty()) {
    error = "--output needs a file name";
  } else {
    o.outputFile = value;
  }
  return true;
}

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

std::string outputOptionsHelpText() {
  return "Outputs:\n"
         "  --format F           text (the default, byte for byte as above), csv, json or pdf:\n"
         "                       csv  one row per UTC hour (the report's 25, the summary's one)\n"
         "                            and band: utc,local,fmuf,fluf,fecof,hops,elevation,freq,\n"
         "                            ltx,lrx,lref,labs,prcv,feasible,best,home_grid,dx_grid\n"
         "                            (ltx, lrx and lref as the engine gives them: the printed\n"
         "                            tables show them negated; feasible and best 1 or 0)\n"
         "                       json one document: \"path\" (home and dx lat, lon east-positive\n"
         "                            and grid, title, range_km, range_nm, azimuth, long_path,\n"
         "                            date (MM-DD), month, day, local_time, ssn, method,\n"
         "                            method_text) and \"hours\" [{utc, local, gmt, fmuf, fluf,\n"
         "                            fecof, hops, elevation, bands [{freq, ltx, lrx, lref,\n"
         "                            labs, prcv, feasible, best}]}]\n"
         "                       pdf  the printed output (--report, --diagnostic) as pages: a new\n"
         "                            page at each form feed and when a page is full\n"
         "  --paper P            the PDF's paper: letter (66 lines, the default) or a4 (70)\n"
         "  --output FILE        the output into FILE instead of standard output\n"
         "  --chart FILE         the 24 hours as a band-by-hour chart, PNG, SVG or PDF by the\n"
         "                       name's ending; alone it writes nothing else\n"
         "Line ends: the text summary and csv and json use LF; the printed forms (--report,\n"
         "--diagnostic) keep the printer's CR LF and form feeds.\n";
}

}  // namespace quorix
