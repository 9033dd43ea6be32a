#include "predict/summary_text.hpp"

#include <algorithm>

namespace quorix {

namespace {

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Text placed at 1-based column col of a row, the row padded with blanks.
void placeAt(std::string& row, int col, const std::string& text) {
  const std::size_t at = static_cast<std::size_t>(col - 1);
  if (row.size() < at) row.resize(at, ' ');
  row.replace(at, std::min(text.size(), row.size() - at), text);
}

}  // namespace

std::string summaryText(const PathSummary& summary) {
  std::string row1 = summary.headingLine;
  placeAt(row1, 26, summary.header.title);
  std::string row2 = summary.rangeLine;
  placeAt(row2, 26, summary.mufLine);
  std::string row3 = summary.azimuthLine;
  placeAt(row3, 26, summary.statusLine);
  std::string text;
  for (const std::string& row : {row1, row2, row3, std::string()}) text += rightTrimmed(row) + "\n";
  for (const std::string& line : summary.signalTableLines) text += rightTrimmed(line) + "\n";
  return text;
}

}  // namespace quorix
