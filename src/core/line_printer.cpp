#include "core/line_printer.hpp"

#include "core/grid_index.hpp"

namespace quorix {

void LinePrinter::setWidth(int columns) {
  if (columns >= 1) width_ = columns;
}

void LinePrinter::put(char c) {
  // The line break comes before the character that no longer fits, so a
  // line of exactly `width` characters followed by newLine is one line.
  if (column_ > width_) newLine();
  bytes_ += c;
  ++column_;
}

void LinePrinter::print(std::string_view text) {
  const auto ordinary = [](char c) { return c != '\r' && c != '\n' && c != '\f'; };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      newLine();
      ++i;
    } else if (c == '\n') {
      newLine();
      ++i;
    } else if (c == '\f') {
      formFeed();
      ++i;
    } else {
      // A run of ordinary characters as long as the line has room for, put
      // at once: as put would, character by character.
      if (column_ > width_) newLine();
      const std::size_t room = toSize(width_) + 1 - toSize(column_);  // column_ <= width_ here
      std::size_t end = i + 1;
      while (end < text.size() && end - i < room && ordinary(text[end])) ++end;
      bytes_.append(text.substr(i, end - i));
      column_ += static_cast<int>(end - i);
      i = end;
    }
  }
}

void LinePrinter::newLine() {
  bytes_ += "\r\n";
  column_ = 1;
}

void LinePrinter::moveToColumn(int col) {
  if (col < 1) col = 1;
  if (col > width_) col = (col - 1) % width_ + 1;
  if (column_ > col) newLine();
  while (column_ < col) put(' ');
}

void LinePrinter::formFeed() {
  bytes_ += '\f';
  column_ = 1;
}

std::string LinePrinter::takeBytes() {
  std::string taken;
  taken.swap(bytes_);
  return taken;
}

}  // namespace quorix
