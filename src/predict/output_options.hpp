#pragma once
// The batch tool's output options: the form of the summary or report
// (--format text|csv|json|pdf), where it goes (--output FILE, else standard
// output), the band-by-hour chart (--chart FILE) and the PDF paper.
#include <string>

#include "host/printed_pdf.hpp"

namespace quorix {

enum class OutputFormat { text, csv, json, pdf };

struct OutputOptions {
  OutputFormat format = OutputFormat::text;
  std::string outputFile;  // empty: standard output
  std::string chartFile;   // empty: no chart
  Paper paper = Paper::letter;
};

// What the format cannot do with the outputs asked for; empty when all is
// well.  summary, report and diagnostic as the options say, before the
// summary is taken as the default.
std::string outputOptionsProblem(const OutputOptions& o, bool summary, bool report, bool diagnostic);

}  // namespace quorix
