#include "host/printer_output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorix {

PrinterOutput::PrinterOutput(std::string target, const FileStore& files, PrinterLimits limits, Paper paper)
    : target_(std::move(target)),
      kind_(target_.empty()        ? Kind::defaultFile
            : target_[0] == '|'    ? Kind::command
            : isPdfTarget(target_) ? Kind::pdf
                                   : Kind::path),
      files_(files),
      limits_(limits),
      spool_(files.directory(), limits.memoryPageBytes),
      pdf_(kind_ == Kind::pdf ? std::make_unique<PdfPrinterFile>(target_, paper) : nullptr) {}

PrinterOutput::~PrinterOutput() {
  flush();
  if (pdf_) {
    const std::string problem = pdf_->close();
    if (!problem.empty()) report(problem, false);
  }
}

void PrinterOutput::print(std::string_view text) {
  printer_.print(text);
  // A form feed inside printed text ends a page like formFeed() does.
  if (text.find('\f') != std::string_view::npos || printer_.bytes().size() >= limits_.chunkBytes) pump(false);
}

void PrinterOutput::newLine() {
  printer_.newLine();
  if (printer_.bytes().size() >= limits_.chunkBytes) pump(false);
}

void PrinterOutput::moveToColumn(int col) {
  printer_.moveToColumn(col);
  if (printer_.bytes().size() >= limits_.chunkBytes) pump(false);
}

void PrinterOutput::formFeed() {
  printer_.formFeed();
  pump(false);
}

bool PrinterOutput::flush() {
  pump(false);
  return endPage();
}

void PrinterOutput::pump(bool finish) {
  const std::string bytes = printer_.takeBytes();
  const std::string_view all(bytes);
  std::size_t start = 0;
  for (std::size_t ff = all.find('\f'); ff != std::string_view::npos; ff = all.find('\f', start)) {
    writeToPage(all.substr(start, ff + 1 - start));
    endPage();
    start = ff + 1;
  }
  if (start < all.size()) writeToPage(all.substr(start));
  if (finish) endPage();
}

void PrinterOutput::writeToPage(std::string_view bytes) {
  if (bytes.empty()) return;
  pageStarted_ = true;
  if (kind_ != Kind::defaultFile) {
    spool_.write(bytes);
    return;
  }
  if (pageFailed_) return;  // the rest of a page that could not be written
  if (!direct_.isOpen()) {
    const auto path = files_.pathOf(kDefaultPrinterFile);
    if (!path || !direct_.open(*path)) {
      pageFailed_ = true;
      report(std::string("cannot append to ") + kDefaultPrinterFile + ": " + std::strerror(direct_.error()) +
                 "; the page was not printed",
             false);
      return;
    }
  }
  if (!direct_.write(bytes)) {
    pageFailed_ = true;
    report(std::string("cannot append to ") + kDefaultPrinterFile + ": " + std::strerror(direct_.error()) +
               "; the page was not printed",
           false);
  }
}

bool PrinterOutput::endPage() {
  if (!pageStarted_) return true;
  pageStarted_ = false;
  if (kind_ == Kind::defaultFile) {
    const bool failed = pageFailed_;
    pageFailed_ = false;
    if (failed) return false;
    if (direct_.commit()) return true;
    report(std::string("cannot finish ") + kDefaultPrinterFile + ": " + std::strerror(direct_.error()), false);
    return false;
  }
  const bool ok = deliverSpool();
  spool_.clear();
  return ok;
}

bool PrinterOutput::appendSpoolTo(const std::string& path, int& error) {
  PageAppend page;
  if (!page.open(path)) {
    error = page.error();
    return false;
  }
  const bool written = spool_.forEachChunk(limits_.chunkBytes, [&page](std::string_view c) { return page.write(c); });
  if (!written) {
    error = page.error() != 0 ? page.error() : EIO;
    page.abandon();
    return false;
  }
  if (!page.commit()) {
    error = page.error();
    return false;
  }
  return true;
}

bool PrinterOutput::deliverSpool() {
  if (spool_.empty()) return true;
  std::string problem;
  if (kind_ == Kind::path) {
    int error = 0;
    if (appendSpoolTo(target_, error)) return true;
    problem = "cannot append to " + target_ + ": " + std::strerror(error);
  } else if (kind_ == Kind::pdf) {
    std::string page;
    spool_.forEachChunk(limits_.chunkBytes, [&page](std::string_view c) {
      page += c;
      return true;
    });
    problem = pdf_->addPage(page);
    if (problem.empty()) return true;
  } else if (!commandFailed_.empty()) {
    // The command failed on an earlier page of this report: the operator
    // is not kept waiting out its time limit again for every page.
    problem = commandFailed_;
  } else {
    problem = runPrintCommand(splitCommandWords(target_.substr(1)), spool_, limits_.commandLimit);
    if (problem.empty()) return true;
    problem = "printer: " + problem;
    commandFailed_ = problem;
  }
  // The page is kept where the default printer file would have it.
  int error = 0;
  const auto fallback = files_.pathOf(kDefaultPrinterFile);
  const bool saved = fallback && appendSpoolTo(*fallback, error);
  report(problem + (saved ? std::string("; page saved to ") + kDefaultPrinterFile
                          : std::string("; the page could not be saved to ") + kDefaultPrinterFile + " either"),
         saved);
  return saved;
}

PrinterProblem PrinterOutput::takeProblem() {
  PrinterProblem p = std::move(problem_);
  problem_ = {};
  lastReported_.clear();
  commandFailed_.clear();
  return p;
}

void PrinterOutput::report(const std::string& message, bool kept) {
  lastError_ = message;
  if (problem_.message.empty()) problem_ = PrinterProblem{message, kept};
  // A report of several pages that all fail says so once.
  if (message == lastReported_) return;
  lastReported_ = message;
  std::fprintf(stderr, "quorix87: %s\n", message.c_str());
}

}  // namespace quorix
