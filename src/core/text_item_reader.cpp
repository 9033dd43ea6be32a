#include "core/text_item_reader.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace quorix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEndChar(char c) { return c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char kCtrlZ = '\x1a';

}  // namespace

namespace {

// A number item's text in the form the conversion reads, with what the
// conversion's range error needs to tell too large from too small.
struct NumberForm {
  std::string canonical;  // sign, digits, point, "e" and exponent, as std::from_chars takes them
  bool negative = false;
  bool nonZero = false;     // some mantissa digit is not 0
  long decimalOrder = 0;    // decimal place of the first non-zero digit, exponent included
};

// The whole text checked against the number form: optional sign, digits
// with an optional point (at least one digit), optional exponent (E or D,
// optional sign, at least one digit).  Checked here rather than left to the
// conversion, which would also take "inf", "nan" and hexadecimal forms.
std::optional<NumberForm> scanNumber(std::string_view text) {
  NumberForm form;
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') {
    form.negative = text[i] == '-';
    if (form.negative) form.canonical += '-';
    ++i;
  }
  int mantissaDigits = 0;
  int order = 0;  // decimal place of the first non-zero digit, before the exponent
  int intDigitsAfterFirst = 0;
  while (i < text.size() && isDigit(text[i])) {
    if (text[i] != '0') form.nonZero = true;
    if (form.nonZero) ++intDigitsAfterFirst;
    form.canonical += text[i++];
    ++mantissaDigits;
  }
  order = intDigitsAfterFirst;
  if (i < text.size() && text[i] == '.') {
    form.canonical += text[i++];
    while (i < text.size() && isDigit(text[i])) {
      if (!form.nonZero) {
        if (text[i] != '0') form.nonZero = true;
        else --order;
      }
      form.canonical += text[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    form.canonical += 'e';
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      form.canonical += text[i++];
    }
    int exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
      // Held at a million: far beyond any float, and no overflow.
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
      form.canonical += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return std::nullopt;
    if (exponentNegative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  form.decimalOrder = order + exponent;
  return form;
}

// The single-precision value of a scanned number; nothing when it is too
// large for a float.  A value too small for one is a zero of its sign.
std::optional<float> convertNumber(const NumberForm& form) {
  float parsed = 0.0f;
  const char* end = form.canonical.data() + form.canonical.size();
  const auto result = std::from_chars(form.canonical.data(), end, parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // The two ends of the range are far apart (orders above 38 and below
    // -44), so the decimal order tells them apart.
    if (form.nonZero && form.decimalOrder > 0) return std::nullopt;
    return form.negative ? -0.0f : 0.0f;
  }
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return parsed;
}

}  // namespace

bool parseNumberItem(std::string_view text, float& value) {
  if (text.empty()) {
    value = 0.0f;
    return true;
  }
  const std::optional<NumberForm> form = scanNumber(text);
  if (!form) return false;
  const std::optional<float> number = convertNumber(*form);
  if (!number) return false;
  value = *number;
  return true;
}

TextItemReader::TextItemReader(std::string contents) : data_(std::move(contents)) {
  const auto ctrlZ = data_.find(kCtrlZ);
  if (ctrlZ != std::string::npos) data_.resize(ctrlZ);
}

bool TextItemReader::atEnd() const {
  return std::all_of(data_.begin() + static_cast<std::ptrdiff_t>(pos_), data_.end(),
                     [](char c) { return isBlank(c) || isLineEndChar(c); });
}

int TextItemReader::line() const { return line_; }

bool TextItemReader::atLineEnd() const { return pos_ < data_.size() && isLineEndChar(data_[pos_]); }

void TextItemReader::consumeLineEnd() {
  // CR LF, LF alone or CR alone: one line end each.
  if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void TextItemReader::skipBlanks() {
  while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
}

void TextItemReader::skipBlanksAndLineEnds() {
  for (;;) {
    skipBlanks();
    if (!atLineEnd()) return;
    consumeLineEnd();
  }
}

void TextItemReader::startItem(const char* what) {
  skipBlanksAndLineEnds();
  if (pos_ >= data_.size()) {
    throw ItemReadError(ItemReadError::Kind::PastEnd, line_,
                        std::string("Input past end: no ") + what + " item left at line " + std::to_string(line_));
  }
}

void TextItemReader::finishItem() {
  skipBlanks();
  if (pos_ < data_.size() && data_[pos_] == ',') ++pos_;
}

std::string TextItemReader::readText() {
  startItem("text");
  std::string item;
  if (data_[pos_] == '"') {
    // A quoted item may hold commas and blanks; it also ends at the line
    // end, so a missing closing quote costs one line, not the whole file.
    const std::size_t begin = ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"' && !atLineEnd()) ++pos_;
    item = data_.substr(begin, std::min(pos_ - begin, kMaxItemLength));
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
  } else {
    const std::size_t begin = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
    // Cut before the trailing blanks are dropped: an unquoted item never
    // ends in a blank, even when the cut falls after one, so a writer that
    // cannot quote it (it holds a quote) gives it back unchanged.
    item = data_.substr(begin, std::min(pos_ - begin, kMaxItemLength));
    while (!item.empty() && isBlank(item.back())) item.pop_back();
  }
  finishItem();
  return item;
}

float TextItemReader::readNumber() {
  startItem("number");
  const int itemLine = line_;
  const std::size_t begin = pos_;
  while (pos_ < data_.size() && data_[pos_] != ',' && !isBlank(data_[pos_]) && !atLineEnd()) ++pos_;
  const std::string item = data_.substr(begin, std::min(pos_ - begin, kMaxItemLength));
  // The item is consumed even when it is not a number, so a caller that
  // goes on reads the next item.
  finishItem();
  float value = 0.0f;
  if (!parseNumberItem(item, value)) {
    throw ItemReadError(ItemReadError::Kind::NotANumber, itemLine,
                        "Not a number at line " + std::to_string(itemLine) + ": \"" + item + "\"");
  }
  return value;
}

}  // namespace quorix
