#pragma once
// The text of the JSON mode's results: one prediction's object, and a day
// request's line (what every hour shares once, then each hour's object).
// Numbers are written straight into the output, each the shortest decimal
// that reads back as the same single.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/line_printer.hpp"
#include "engine/engine.hpp"
#include "predict/request_fields.hpp"

namespace quorix {

// A JSON string for any bytes: the parser's messages quote the line and the
// dump holds printer bytes, and bytes that are not UTF-8 there are replaced.
std::string jsonStringText(const std::string& text);

// The path's range (short or long as asked), bearing and the ends'
// 6-character locators, each field with the comma before it: the same for
// every hour of a request.
std::string pathFieldsText(const PathRequest& path);

// One prediction's result object.
void appendResult(std::string& out, const PathPrediction& p, const JsonRequest& rq, std::string_view pathFields,
                  const std::array<BandSignal, kBandRows>& signals, const LinePrinter& printer);

// A day request's line, written as its hours are predicted: head() with
// the first hour's prediction, then hour() for each hour, then end().
class DayResultText {
 public:
  DayResultText(std::string& out, const JsonRequest& rq) : out_(out), rq_(rq) {}

  void head(const PathPrediction& p, std::string_view pathFields, const std::array<BandSignal, kBandRows>& signals);
  void hour(const PathPrediction& p, const std::array<BandSignal, kBandRows>& signals, const LinePrinter& printer);
  void end();

  // A value written in an earlier hour: where its text is in the output.
  struct Earlier {
    std::uint32_t bits = 0;
    std::uint32_t at = 0;
    std::uint8_t length = 0;
    bool known = false;
  };

 private:
  std::string& out_;
  const JsonRequest& rq_;
  bool firstHour_ = true;
  // The previous hour's text of each hour field and band field: many
  // values stay the same from hour to hour (a band's reflection loss, at
  // night its absorption and power), and copying a text is quicker than
  // finding its digits again.
  std::array<Earlier, 2> hourFields_{};  // Fluf, FEcof
  std::array<std::array<Earlier, 3>, kBandRows> bandFields_{};
};

}  // namespace quorix
