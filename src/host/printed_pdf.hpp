#pragma once
// Printed output as PDF pages, the way a printer on continuous paper would
// lay it out: a new page at each form feed and whenever a page is full (66
// lines on Letter, 70 on A4), each line in a monospace face sized so that
// 80 columns (or 128, for the wide lines) fill the width and the lines fit
// between a top and bottom margin of 0.3 inch.
#include <memory>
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

// A PDF file that grows page by page: the pages go into a temporary file
// beside it (made exclusively, locked while written) as they come, so a page
// costs the same however many came before.  The document is completed and
// renamed over the file when the printer closes (the program ends, however
// it ends but killed); until then the file holds what it held before, and
// a run killed meanwhile leaves it so, whole, and its temporary for the
// next printer on that file to remove.
class PdfPrinterFile {
 public:
  PdfPrinterFile(std::string path, Paper paper);
  ~PdfPrinterFile();
  PdfPrinterFile(const PdfPrinterFile&) = delete;
  PdfPrinterFile& operator=(const PdfPrinterFile&) = delete;
  // Empty when drawn, else what went wrong (the page is then not kept).
  std::string addPage(std::string_view bytes);
  // Completes the document and puts it in place; empty when it is, else
  // what went wrong.  Nothing to do when no page was added.
  std::string close();
  const std::string& path() const { return path_; }

 private:
  struct Open;
  std::string abandon(const std::string& why);
  std::string path_;
  Paper paper_;
  std::unique_ptr<Open> open_;
};

}  // namespace quorix
