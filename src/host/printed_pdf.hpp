#pragma once
// Printed output as PDF pages, the way a printer on continuous paper would
// lay it out: a new page at each form feed and whenever a page is full (66
// lines on Letter, 70 on A4), each line in a monospace face sized so that
// 80 columns (or 128, for the wide lines) fill the width and the lines fit
// between a top and bottom margin of 0.3 inch.  The pages are
// rendered with cairo into bytes; writing them anywhere is the caller's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

enum class Paper { letter, a4 };

// "letter" or "a4", either case; empty for anything else.
std::optional<Paper> paperNamed(std::string_view name);
int linesPerPage(Paper paper);

// The printer bytes as pages of lines (without line ends).  CR LF, a lone
// CR or a lone LF ends a line; a form feed ends the page (a line begun on
// it included).  A form feed that comes right after a page filled up adds
// no empty page; two form feeds in a row leave one, as on the printer.
std::vector<std::vector<std::string>> printedPages(std::string_view bytes, int linesPerPage);

// The whole document; empty with error set when cairo fails.
std::string printedPdf(std::string_view bytes, Paper paper, std::string& error);

// True when the printer target names a PDF file (ends in ".pdf", any case).
bool isPdfTarget(std::string_view target);

// A PDF file that grows page by page: every page printed so far is kept and
// the file is written anew (a temporary file renamed over it) when a page
// ends, so it is a whole document at every moment.
class PdfPrinterFile {
 public:
  PdfPrinterFile(std::string path, Paper paper) : path_(std::move(path)), paper_(paper) {}
  // Empty when written, else what went wrong (the page is then not kept).
  std::string addPage(std::string_view bytes);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Paper paper_;
  std::string printed_;
};

}  // namespace quorix
