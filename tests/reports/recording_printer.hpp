#pragma once
// A printer that records the calls it gets, for checking where the chart and
// the tables put their marks independently of the printer model's bytes.
#include <string>
#include <vector>

#include "core/printer_sink.hpp"

namespace quorix::test {

struct PrinterCall {
  enum class Kind { Width, Text, NewLine, Move, FormFeed } kind;
  int number = 0;
  std::string text;
};

class RecordingPrinter : public PrinterSink {
 public:
  void setWidth(int columns) override { calls.push_back({PrinterCall::Kind::Width, columns, {}}); }
  void print(std::string_view text) override { calls.push_back({PrinterCall::Kind::Text, 0, std::string(text)}); }
  void newLine() override { calls.push_back({PrinterCall::Kind::NewLine, 0, {}}); }
  void moveToColumn(int col) override { calls.push_back({PrinterCall::Kind::Move, col, {}}); }
  void formFeed() override { calls.push_back({PrinterCall::Kind::FormFeed, 0, {}}); }

  // Texts printed right after a move, as (column, text) pairs.
  std::vector<std::pair<int, std::string>> placedTexts() const {
    std::vector<std::pair<int, std::string>> out;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
      if (calls[i].kind == PrinterCall::Kind::Move && calls[i + 1].kind == PrinterCall::Kind::Text)
        out.emplace_back(calls[i].number, calls[i + 1].text);
    return out;
  }
  // Lines as text, ignoring moves (each newLine ends one).
  std::vector<std::string> lines() const {
    std::vector<std::string> out(1);
    for (const PrinterCall& c : calls) {
      if (c.kind == PrinterCall::Kind::Text) out.back() += c.text;
      if (c.kind == PrinterCall::Kind::NewLine) out.emplace_back();
      if (c.kind == PrinterCall::Kind::FormFeed) out.back() += '\f';
    }
    return out;
  }
  std::vector<PrinterCall> calls;
};

}  // namespace quorix::test
