#pragma once
// The printer as the engine and the reports see it.  The line printer below
// turns these calls into the bytes a printer receives; the platform sends
// them to QUORIX.PRN or a print command, the batch tool to a string.
#include <string_view>

namespace quorix {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void setWidth(int columns) = 0;         // 80 or 128; output wraps past it
  virtual void print(std::string_view text) = 0;  // no line end
  virtual void newLine() = 0;                     // CR LF
  // Move to 1-based column col with blanks; a new line first when the head
  // is already past it (the classic TAB rule).
  virtual void moveToColumn(int col) = 0;
  virtual void formFeed() = 0;  // character 12
  void printLine(std::string_view text) {
    print(text);
    newLine();
  }
};

}  // namespace quorix
