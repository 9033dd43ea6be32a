#include "host/printed_pdf.hpp"

#include "host/drawing.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace quorix {

namespace {

struct PaperSize {
  double width;  // points
  double height;
  int lines;
};

PaperSize sizeOf(Paper paper) {
  // Six lines to the inch on an 11-inch Letter form; 70 lines on A4.
  return paper == Paper::a4 ? PaperSize{595.2756, 841.8898, 70} : PaperSize{612.0, 792.0, 66};
}

constexpr double kSideMargin = 0.3 * 72.0;  // points left and right of the text
// Points above the first line and below the last: printers cannot reach
// the paper's outer quarter inch, so a full page keeps clear of it.
constexpr double kTopBottomMargin = 0.3 * 72.0;

std::string lower(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Printer bytes are single characters: ASCII as it is, the rest taken as
// Latin-1, so every byte shows as one column.
std::string utf8Of(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::optional<Paper> paperNamed(std::string_view name) {
  const std::string n = lower(name);
  if (n == "letter") return Paper::letter;
  if (n == "a4") return Paper::a4;
  return std::nullopt;
}

int linesPerPage(Paper paper) { return sizeOf(paper).lines; }

bool isPdfTarget(std::string_view target) {
  return target.size() > 4 && target[0] != '|' && lower(target.substr(target.size() - 4)) == ".pdf";
}

std::vector<std::vector<std::string>> printedPages(std::string_view bytes, int lines) {
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  std::string line;
  bool lineOpen = false;       // characters since the last line end
  bool afterOverflow = false;  // the page began because the last one filled up
  const auto endLine = [&] {
    page.push_back(line);
    line.clear();
    lineOpen = false;
    if (static_cast<int>(page.size()) >= lines) {
      pages.push_back(std::move(page));
      page.clear();
      afterOverflow = true;
    }
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      endLine();
    } else if (c == '\f') {
      if (lineOpen) endLine();
      if (page.empty() && afterOverflow) {
        afterOverflow = false;
        continue;
      }
      pages.push_back(std::move(page));
      page.clear();
      afterOverflow = false;
    } else {
      line += c;
      lineOpen = true;
      afterOverflow = false;
    }
  }
  if (lineOpen) page.push_back(line);
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

std::string printedPdf(std::string_view bytes, Paper paper, std::string& error) {
  const PaperSize size = sizeOf(paper);
  std::vector<std::vector<std::string>> pages = printedPages(bytes, size.lines);
  if (pages.empty()) pages.emplace_back();  // a document has at least one page
  const auto draw = [&](Drawing& d) {
    d.font(1.0, Weight::normal, kMonoFace);
    const double unit = d.advance("M");  // the advance of one column at size 1
    const double pitch = (size.height - 2.0 * kTopBottomMargin) / size.lines;
    const double usable = size.width - 2.0 * kSideMargin;
    for (const std::vector<std::string>& page : pages) {
      std::size_t widest = 0;
      for (const std::string& l : page) widest = std::max(widest, l.size());
      // 80 columns fill the width; wider pages (the 128-column dump) get the
      // size that fits 128, or their widest line.
      const double columns = widest <= 80 ? 80.0 : static_cast<double>(std::max<std::size_t>(widest, 128));
      // The glyphs keep the width that fits the columns and are no taller
      // than the line pitch leaves room for, so lines never touch.
      const double width = usable / (columns * unit);
      d.colour(colours::black);
      d.fontScaled(width, std::min(width, 0.95 * pitch));
      for (std::size_t row = 0; row < page.size(); ++row) {
        if (page[row].find_first_not_of(' ') == std::string::npos) continue;
        // The baseline sits in the lower part of the line's band.
        d.text(kSideMargin, kTopBottomMargin + pitch * (static_cast<double>(row) + 0.78), utf8Of(page[row]));
      }
      d.showPage();  // even a blank page is a page
    }
  };
  std::string pdf = drawingBytes(DrawingFormat::pdf, size.width, size.height, draw, error, "QUORIX87 printed output");
  if (pdf.empty()) error = "cannot make the PDF: " + error;
  return pdf;
}

std::string PdfPrinterFile::addPage(std::string_view bytes) {
  std::string error;
  const std::string pdf = printedPdf(printed_ + std::string(bytes), paper_, error);
  if (pdf.empty()) return error;
  const std::string temporary = path_ + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    out.flush();
    if (!out) {
      const int saved = errno;
      std::remove(temporary.c_str());
      return "cannot write " + path_ + ": " + std::strerror(saved);
    }
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    const int saved = errno;
    std::remove(temporary.c_str());
    return "cannot write " + path_ + ": " + std::strerror(saved);
  }
  printed_ += bytes;
  return {};
}

}  // namespace quorix
