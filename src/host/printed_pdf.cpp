#include "host/printed_pdf.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/drawing.hpp"
#include "host/file_store.hpp"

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

namespace {

constexpr const char* kDocumentTitle = "QUORIX87 printed output";

// One page of printed lines, set in the monospace face: `unit` is the
// advance of one column at size 1.
void drawPrintedPage(Drawing& d, const std::vector<std::string>& page, const PaperSize& size, double unit) {
  const double pitch = (size.height - 2.0 * kTopBottomMargin) / size.lines;
  const double usable = size.width - 2.0 * kSideMargin;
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
}

// The advance of one column of the monospace face at size 1 (which also
// chooses that face).
double columnUnit(Drawing& d) {
  d.font(1.0, Weight::normal, kMonoFace);
  return d.advance("M");
}

}  // namespace

std::string printedPdf(std::string_view bytes, Paper paper, std::string& error) {
  const PaperSize size = sizeOf(paper);
  std::vector<std::vector<std::string>> pages = printedPages(bytes, size.lines);
  if (pages.empty()) pages.emplace_back();  // a document has at least one page
  const auto draw = [&](Drawing& d) {
    const double unit = columnUnit(d);
    for (const std::vector<std::string>& page : pages) {
      drawPrintedPage(d, page, size, unit);
      d.showPage();  // even a blank page is a page
    }
  };
  std::string pdf = drawingBytes(DrawingFormat::pdf, size.width, size.height, draw, error, kDocumentTitle);
  if (pdf.empty()) error = "cannot make the PDF: " + error;
  return pdf;
}

struct PdfPrinterFile::Open {
  int fd = -1;
  std::string temporary;
  std::unique_ptr<PdfDocument> document;
  double unit = 0.0;
};

PdfPrinterFile::PdfPrinterFile(std::string path, Paper paper) : path_(std::move(path)), paper_(paper) {
  // What a run killed while it printed to this file left beside it.
  removeAbandonedTemporaries(path_);
}

PdfPrinterFile::~PdfPrinterFile() { close(); }

std::string PdfPrinterFile::abandon(const std::string& why) {
  open_->document.reset();  // before the descriptor it writes to is closed
  ::unlink(open_->temporary.c_str());
  ::close(open_->fd);
  open_.reset();
  return "cannot write " + path_ + ": " + why;
}

std::string PdfPrinterFile::addPage(std::string_view bytes) {
  const PaperSize size = sizeOf(paper_);
  if (!open_) {
    auto open = std::make_unique<Open>();
    open->fd = createTemporaryBeside(path_, open->temporary);
    if (open->fd < 0) return "cannot write " + path_ + ": " + std::strerror(errno);
    std::string error;
    const int fd = open->fd;
    open->document = std::make_unique<PdfDocument>([fd](std::string_view out) { return writeAllBytes(fd, out); },
                                                   size.width, size.height, kDocumentTitle, error);
    open_ = std::move(open);
    if (!error.empty()) return abandon(error);
    open_->unit = columnUnit(open_->document->page());
  }
  std::vector<std::vector<std::string>> pages = printedPages(bytes, size.lines);
  if (pages.empty()) pages.emplace_back();
  std::string error;
  for (const std::vector<std::string>& page : pages) {
    drawPrintedPage(open_->document->page(), page, size, open_->unit);
    if (!open_->document->endPage(error)) return abandon(error);
  }
  return {};
}

std::string PdfPrinterFile::close() {
  if (!open_) return {};
  std::string error;
  if (!open_->document->finish(error)) return abandon(error);
  open_->document.reset();
  givePermissionsOfANewFile(open_->fd);
  if (::fsync(open_->fd) != 0 || std::rename(open_->temporary.c_str(), path_.c_str()) != 0)
    return abandon(std::strerror(errno));
  ::close(open_->fd);
  open_.reset();
  return {};
}

}  // namespace quorix
