#pragma once
// Where printed pages go.  The line printer model makes the bytes; they are
// sent at each form feed, on flush() and when the output is destroyed:
// - no target: appended to QUORIX.PRN in the program's directory;
// - a path: appended to that file;
// - "|command args": run without a shell (arguments split at blanks, no
//   quoting), the bytes on its standard input, one run per flush.
// A failure is never silent: it is written to standard error, kept in
// lastError(), and the bytes are appended to QUORIX.PRN instead (for a
// failing file target they stay pending for the next flush).
#include <string>
#include <vector>

#include "platform/file_store.hpp"
#include "core/line_printer.hpp"
#include "core/printer_sink.hpp"

namespace quorix {

inline constexpr const char* kDefaultPrinterFile = "QUORIX.PRN";

class PrinterOutput : public PrinterSink {
 public:
  PrinterOutput(std::string target, const FileStore& files);
  ~PrinterOutput() override;
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  void setWidth(int columns) override { printer_.setWidth(columns); }
  void print(std::string_view text) override;
  void newLine() override { printer_.newLine(); }
  void moveToColumn(int col) override { printer_.moveToColumn(col); }
  void formFeed() override;

  bool flush();  // false when the bytes could not be delivered
  const std::string& lastError() const { return lastError_; }
  const LinePrinter& model() const { return printer_; }

 private:
  bool deliver(const std::string& bytes);
  void report(const std::string& message);

  std::string target_;
  const FileStore& files_;
  LinePrinter printer_;
  std::string pending_;
  std::string lastError_;
};

// Splits "cmd a  b" into {"cmd", "a", "b"} at blanks (no quoting).
std::vector<std::string> splitCommandWords(const std::string& command);

// Runs the command with `input` on its standard input; empty text when it
// ran and exited with status 0, else what went wrong.
std::string runCommandWithInput(const std::vector<std::string>& words, const std::string& input);

}  // namespace quorix
