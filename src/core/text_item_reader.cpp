#include "core/text_item_reader.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace quorix {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEndChar(char c) { return c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr char kCtrlZ = '\x1a';

}  // namespace

bool parseNumberItem(std::string_view text, float& value) {
  if (text.empty()) {
    value = 0.0f;
    return true;
  }
  // Check the whole form first: the conversion below would also take
  // "inf", "nan" and hexadecimal forms, which are not numbers here.
  std::string canonical;
  std::size_t i = 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    if (negative) canonical += '-';
    ++i;
  }
  int mantissaDigits = 0;
  int order = 0;  // decimal place of the first non-zero digit, before the exponent
  bool seenNonZero = false;
  int intDigitsAfterFirst = 0;
  while (i < text.size() && isDigit(text[i])) {
    if (text[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intDigitsAfterFirst;
    canonical += text[i++];
    ++mantissaDigits;
  }
  order = intDigitsAfterFirst;
  if (i < text.size() && text[i] == '.') {
    canonical += text[i++];
    while (i < text.size() && isDigit(text[i])) {
      if (!seenNonZero) {
        if (text[i] != '0') seenNonZero = true;
        else --order;
      }
      canonical += text[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    canonical += 'e';
    ++i;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      canonical += text[i++];
    }
    int exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
      canonical += text[i++];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
    if (exponentNegative) exponent = -exponent;
  }
  if (i != text.size()) return false;

  float parsed = 0.0f;
  const auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large fails; too small is a zero.  The two are far apart (orders
    // above 38 and below -44), so the decimal order tells them apart.
    if (seenNonZero && order + exponent > 0) return false;
    value = negative ? -0.0f : 0.0f;
    return true;
  }
  if (result.ec != std::errc() || result.ptr != canonical.data() + canonical.size()) return false;
  value = parsed;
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
    item = data_.substr(begin, pos_ - begin);
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
  } else {
    const std::size_t begin = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
    item = data_.substr(begin, pos_ - begin);
    while (!item.empty() && isBlank(item.back())) item.pop_back();
  }
  if (item.size() > kMaxItemLength) item.resize(kMaxItemLength);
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
