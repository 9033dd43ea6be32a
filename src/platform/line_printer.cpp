#include "platform/line_printer.hpp"

namespace quorix {
// Placeholder until the line printer lands.
void LinePrinter::setWidth(int columns) { width_ = columns; }
void LinePrinter::print(std::string_view text) { bytes_ += text; }
void LinePrinter::newLine() { bytes_ += "\r\n"; column_ = 1; }
void LinePrinter::moveToColumn(int) {}
void LinePrinter::formFeed() { bytes_ += '\f'; }
std::string LinePrinter::takeBytes() { std::string b; b.swap(bytes_); return b; }
}  // namespace quorix
