#pragma once
// Where printed pages go.  The line printer model makes the bytes; they
// leave it in chunks of bounded size as they are printed, so memory stays
// flat however much is printed, and a page ends at each form feed, on
// flush() and when the output is destroyed:
// - no target: appended to QUORIX.PRN in the program's directory as the
//   chunks come;
// - a path: appended to that file at the page's end;
// - a path ending in ".pdf": the pages as a PDF document, drawn as each
//   page ends and put in place whole when the output is destroyed (see
//   PdfPrinterFile);
// - "|command args": run without a shell (arguments split at blanks, no
//   quoting), the page on its standard input, one run per page, within a
//   time limit.
// A page is appended whole or not at all: a write that fails (full disk,
// file-size limit) cuts the file back to where the page began.  A page is
// never retried, so never printed twice.  A failure is never silent: it is
// written to standard error (the same message once until the next
// takeProblem()), kept in lastError(), and a page the path or command did
// not take is appended to QUORIX.PRN instead.  Once a command has failed,
// the rest of the report goes to QUORIX.PRN without running it again.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/data_file_names.hpp"
#include "core/line_printer.hpp"
#include "core/printer_sink.hpp"
#include "host/file_store.hpp"
#include "host/page_file.hpp"
#include "host/print_command.hpp"
#include "host/printed_pdf.hpp"

namespace quorix {

struct PrinterLimits {
  std::chrono::milliseconds commandLimit = kDefaultPrintCommandLimit;  // a print command's time to read and end
  std::size_t chunkBytes = std::size_t{64} << 10;                      // bytes that leave the line printer at a time
  std::size_t memoryPageBytes = std::size_t{1} << 20;  // of a held page, before it goes to a temporary file
};

// What went wrong with printed output since the last look, for the screen.
struct PrinterProblem {
  std::string message;             // empty: nothing went wrong
  bool keptInDefaultFile = false;  // the page went to QUORIX.PRN instead
};

class PrinterOutput : public PrinterSink {
 public:
  PrinterOutput(std::string target, const FileStore& files, PrinterLimits limits = {}, Paper paper = Paper::letter);
  ~PrinterOutput() override;
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  void setWidth(int columns) override { printer_.setWidth(columns); }
  void print(std::string_view text) override;
  void newLine() override;
  void moveToColumn(int col) override;
  void formFeed() override;

  // Ends the page printed so far; false when it could not be delivered
  // anywhere.
  bool flush();
  const std::string& lastError() const { return lastError_; }
  // The first problem since the last call, and a fresh start for the
  // once-only messages on standard error.
  PrinterProblem takeProblem();
  const LinePrinter& model() const { return printer_; }

 private:
  enum class Kind { defaultFile, path, pdf, command };

  void pump(bool endPage);
  void writeToPage(std::string_view bytes);
  bool endPage();
  bool appendSpoolTo(const std::string& path, int& error);
  bool deliverSpool();
  void report(const std::string& message, bool kept);

  std::string target_;
  Kind kind_;
  const FileStore& files_;
  PrinterLimits limits_;
  LinePrinter printer_;
  PageAppend direct_;  // the open page of the default file
  bool pageStarted_ = false;
  bool pageFailed_ = false;
  PageSpool spool_;     // the page for a path or a command
  std::unique_ptr<PdfPrinterFile> pdf_;  // the document being printed, for a PDF target
  std::string lastError_;
  std::string lastReported_;
  std::string commandFailed_;  // the command's failure, until the next takeProblem()
  PrinterProblem problem_;
};

}  // namespace quorix
