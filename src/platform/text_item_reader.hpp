#pragma once
// Reads a text file's contents as a stream of items, as the settings file
// and the atlas files are read.  Leading blanks of an item are skipped; a
// number item ends at a blank, a comma or the line end; a text item ends at
// a comma or the line end (inner blanks kept); a text item that begins with
// a double quote runs to the closing quote and may contain commas.  After an
// item, following blanks and at most one comma are consumed.  Lines end with
// CR LF or LF alone.  Items are cut to 255 characters.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorix {

// Reading past the end of the data, or a number item that is not a number.
class ItemReadError : public std::runtime_error {
 public:
  enum class Kind { PastEnd, NotANumber };
  ItemReadError(Kind kind, int line, const std::string& what)
      : std::runtime_error(what), kind_(kind), line_(line) {}
  Kind kind() const { return kind_; }
  int line() const { return line_; }  // 1-based line of the offending item
 private:
  Kind kind_;
  int line_;
};

class TextItemReader {
 public:
  explicit TextItemReader(std::string contents);

  // True when no further item can be read (only blanks and line ends left).
  bool atEnd() const;

  // Throws ItemReadError on the end of the data or a malformed number.
  std::string readText();
  float readNumber();

  int line() const;  // 1-based line of the read position

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

}  // namespace quorix
