#pragma once
// The diagnostic dump: one block of printed lines per hop, from the
// engine's working storage as it stands after the hop's signal step.
#include <string>
#include <vector>

namespace quorix {

class PrinterSink;
struct EngineStorage;

// The lines of hop k's block, without line ends (the last one is empty).
std::vector<std::string> hopDumpLines(const EngineStorage& s, int k);

// Prints the block, one formatted print per line.
void printHopDump(PrinterSink& printer, const EngineStorage& s, int k);

}  // namespace quorix
