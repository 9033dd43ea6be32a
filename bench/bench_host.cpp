// Printing to a PDF file: N pages of a report-like text through the
// printer, the document put in place at the end.  A page costs the same
// however many came before, so the time per page stays flat from 250 to
// 1,000 pages.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host/file_store.hpp"
#include "host/printer_output.hpp"

namespace {

namespace fs = std::filesystem;

void BM_PdfPrinterPages(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "quorix-bench-pdf";
  fs::create_directories(dir);
  const quorix::FileStore files(dir.string());
  const std::string target = (dir / "report.pdf").string();
  const auto pages = static_cast<int>(state.range(0));
  for (auto _ : state) {
    {
      quorix::PrinterOutput printer(target, files);
      for (int page = 0; page < pages; ++page) {
        for (int line = 0; line < 60; ++line)
          printer.printLine("T= " + std::to_string(line % 24) +
                            ".0 GMT= 12.0 Fmuf=14.2 Fluf= 3.3 F-Ecof= 4.0 MHz  2 Hops");
        printer.formFeed();
      }
    }
    benchmark::DoNotOptimize(fs::file_size(target));
  }
  state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(pages),
                                                          benchmark::Counter::kIsIterationInvariantRate);
  fs::remove_all(dir);
}
BENCHMARK(BM_PdfPrinterPages)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
