/*
 * Feeds text and head movements to a LinePrinter and checks the two things it keeps in step: the
 * bytes waiting in its buffer and the column, counted from 1, where the next character goes.
 * Filling a line leaves the break pending, so the column can stand one past the width until more
 * arrives. Reading the bytes leaves them in place, while taking them empties the buffer but not
 * the column.
 */
#include "core/line_printer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorix {
namespace {

TEST(LinePrinter, WrapsPastTheWidthSplittingTheText) {
  LinePrinter printer;
  printer.setWidth(3);
  printer.print("1234567890");
  EXPECT_EQ(printer.bytes(), "123\r\n456\r\n789\r\n0");
  EXPECT_EQ(printer.column(), 2);
}

TEST(LinePrinter, AFullLineThenNewLineIsOneLine) {
  // The pending break and the explicit line end must merge: a second \r\n after the first full
  // line would print a blank line. Only the "y" forces a wrap.
  for (int width : {80, 128}) {
    LinePrinter printer;
    printer.setWidth(width);
    const std::string full(static_cast<std::size_t>(width), 'x');
    printer.printLine(full);
    printer.print(full + "y");
    std::string expected = full;
    expected.append("\r\n").append(full).append("\r\ny");
    EXPECT_EQ(printer.bytes(), expected) << width;
  }
}

TEST(LinePrinter, WidthDefaultsTo80AndIgnoresNonsense) {
  LinePrinter printer;
  EXPECT_EQ(printer.width(), 80);
  printer.setWidth(0);
  printer.setWidth(-5);
  EXPECT_EQ(printer.width(), 80);
  printer.setWidth(128);
  EXPECT_EQ(printer.width(), 128);
}

TEST(LinePrinter, MoveToColumn) {
  const struct {
    const char* name;
    int printed;  // characters already on the line
    int target;
    std::string added;
    int column;
  } cases[] = {
      {"forward with blanks", 0, 10, "         ", 10},
      {"at the column: nothing", 9, 10, "", 10},
      {"past the column: next line", 10, 10, "\r\n         ", 10},
      {"past column 1", 5, 1, "\r\n", 1},
      {"below 1 is column 1", 0, 0, "", 1},
      {"beyond the width wraps", 0, 85, "    ", 5},
      {"width + 1 is column 1", 3, 81, "\r\n", 1},
      {"after a full line", 80, 80, std::string("\r\n") + std::string(79, ' '), 80},
  };
  for (const auto& c : cases) {
    LinePrinter printer;
    printer.print(std::string(static_cast<std::size_t>(c.printed), 'x'));
    // Drops the x's but keeps the head where they left it, so the bytes compared below are just
    // those the move adds.
    printer.takeBytes();
    printer.moveToColumn(c.target);
    EXPECT_EQ(printer.bytes(), c.added) << c.name;
    EXPECT_EQ(printer.column(), c.column) << c.name;
  }
}

TEST(LinePrinter, FormFeedIsByte12AndReturnsToColumn1) {
  LinePrinter printer;
  printer.print("abc");
  printer.formFeed();
  EXPECT_EQ(printer.bytes(), "abc\f");
  EXPECT_EQ(printer.column(), 1);
  printer.moveToColumn(3);
  EXPECT_EQ(printer.bytes(), "abc\f  ");
}

TEST(LinePrinter, LineEndsAndFormFeedsInsideTextKeepTheColumnRight) {
  LinePrinter printer;
  printer.setWidth(4);
  // A lone \n, \r\n and a lone \r each come out as one \r\n. The form feed restarts the count, so
  // "ijkl" fills all four columns before "m" wraps.
  printer.print("ab\ncd\r\nef\rgh\fijklm");
  EXPECT_EQ(printer.bytes(), "ab\r\ncd\r\nef\r\ngh\fijkl\r\nm");
  EXPECT_EQ(printer.column(), 2);
  // Any other control byte takes a column, as it did on the classic printer.
  printer.newLine();
  // The literal is split because a hex escape would otherwise take the E as another digit.
  printer.print("\x1b" "E");
  EXPECT_EQ(printer.column(), 3);
}

TEST(LinePrinter, TakeBytesDrainsTheBuffer) {
  LinePrinter printer;
  PrinterSink& sink = printer;
  sink.printLine("one");
  EXPECT_EQ(printer.takeBytes(), "one\r\n");
  EXPECT_EQ(printer.bytes(), "");
  sink.print("two");
  EXPECT_EQ(printer.takeBytes(), "two");
  EXPECT_EQ(printer.column(), 4);  // draining does not move the head
}

}  // namespace
}  // namespace quorix
