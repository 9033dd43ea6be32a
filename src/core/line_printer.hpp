#pragma once
// Pure line-printer model: tracks the print head column, wraps past the
// line width, and appends the resulting bytes to a buffer that the owner
// drains (to a file, a command, or a test string).
//
// Rules (see docs/core.md):
// - a line that reaches the width goes on at column 1 of the next line,
//   splitting the text wherever it is (width 3: "12345" is "123" CR LF "45");
// - CR, LF or CR LF inside printed text is a newLine, a form feed character
//   a formFeed; every other byte takes one column, as on the classic printer;
// - moveToColumn to the column the head is at prints nothing; a column
//   beyond the width is taken modulo the width (81 at width 80 is column 1),
//   one below 1 is column 1;
// - after a form feed the head is at column 1;
// - a width below 1 is ignored.
#include <string>

#include "core/printer_sink.hpp"

namespace quorix {

class LinePrinter : public PrinterSink {
 public:
  void setWidth(int columns) override;
  void print(std::string_view text) override;
  void newLine() override;
  void moveToColumn(int col) override;
  void formFeed() override;

  int column() const { return column_; }  // 1-based column of the head
  int width() const { return width_; }
  const std::string& bytes() const { return bytes_; }
  std::string takeBytes();  // returns and clears the pending bytes

 private:
  void put(char c);

  int width_ = 80;
  int column_ = 1;
  std::string bytes_;
};

}  // namespace quorix
