#pragma once
// Reads a text file's contents as a stream of items, as the settings file
// and the atlas files are read.  Leading blanks of an item are skipped; a
// number item ends at a blank, a comma or the line end; a text item ends at
// a comma or the line end (inner blanks kept); a text item that begins with
// a double quote runs to the closing quote and may contain commas.  After an
// item, following blanks and at most one comma are consumed.  Lines end with
// CR LF or LF alone.  Items are cut to 255 characters.
//
// Further rules (see docs/core.md):
// - blanks are spaces and tabs; a lone CR also ends a line;
// - line ends before an item are skipped like blanks, so a line end after a
//   comma does not make an empty item, but two commas do: an empty item
//   reads as empty text or as the number 0;
// - trailing blanks of an unquoted text item are dropped (after the cut to
//   255, so such an item never ends in a blank);
// - an unterminated quote runs to the line end;
// - a Ctrl-Z (character 26) ends the data, as DOS editors left one there.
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
  static constexpr std::size_t kMaxItemLength = 255;

  explicit TextItemReader(std::string contents);

  // True when no further item can be read (only blanks and line ends left).
  bool atEnd() const;

  // Throws ItemReadError on the end of the data or a malformed number.
  std::string readText();
  float readNumber();

  int line() const;  // 1-based line of the read position

 private:
  void skipBlanks();
  void skipBlanksAndLineEnds();
  bool atLineEnd() const;
  void consumeLineEnd();
  void finishItem();  // following blanks and at most one comma
  void startItem(const char* what);

  std::string data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The number an item's text stands for: optional sign, digits with an
// optional point, optional exponent (E or D, optional sign, digits).  Empty
// text is 0.  Returns false for anything else, or a value beyond the float
// range; a value too small for a float reads as 0.
bool parseNumberItem(std::string_view text, float& value);

}  // namespace quorix
