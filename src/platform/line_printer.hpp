#pragma once
// Pure line-printer model: tracks the print head column, wraps past the
// line width, and appends the resulting bytes to a buffer that the owner
// drains (to a file, a command, or a test string).
#include <string>

#include "platform/printer_sink.hpp"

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
  int width_ = 80;
  int column_ = 1;
  std::string bytes_;
};

}  // namespace quorix
