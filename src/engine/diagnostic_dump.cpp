#include "engine/diagnostic_dump.hpp"

#include "engine/engine_storage.hpp"
#include "engine/engine_constants.hpp"
#include "core/printer_sink.hpp"
#include "core/text_format.hpp"

namespace quorix {

using namespace engine;

namespace {
// Working values are stored as singles: print what a single holds.
FormatArg stored(double v) { return static_cast<double>(static_cast<float>(v)); }
}  // namespace

std::vector<std::string> hopDumpLines(const EngineStorage& s, int k) {
  std::vector<std::string> lines;
  const PathGeometry& g = s.geometry;
  lines.push_back(formatUsing("KHOP = ### GMT= ###  Fv=#####.# Fv1=#####.# Mf= ##.### MUF= #####.# ",
                              {stored(k), stored(s.GMT), stored(s.Fv), stored(s.mini.Fv1), stored(s.Mf),
                               stored(s.MUF)}));
  lines.push_back(formatUsing("           HT.F2=       #####.#     #####.#          Z.MAG= #####.# ",
                              {stored(g.hF2), stored(s.lastMaxi.HT_F2), stored(s.lastMaxi.Z_MAG)}));
  lines.push_back(formatUsing("           E.SCREEN=#####.# E.LUF=#####.# E.CUTOFF=#####.# F.LUF= #####.# ",
                              {stored(s.eLayer.E_SCREEN), stored(s.eLayer.E_LUF), stored(s.FEcof),
                               stored(s.Fluf)}));
  lines.push_back(formatUsing("     C.LAT=####.#  C.LON=####.# YR.ANGLE=####.# TILT.ANGLE=####.# COS.ZEN=##.###",
                              {stored(s.points.C_LAT * kDegPerRad), stored(s.points.C_LON * kDegPerRad),
                               stored(s.sun.YR_ANGLE * kDegPerRad), stored(s.sun.TILT_ANGLE * kDegPerRad),
                               stored(s.sun.COS_ZEN)}));
  lines.push_back(
      formatUsing("     R.LAT=####.#  R.LON=####.# ELEV=####.# PHID=####.# R.SLANT=##### PATH.LOSS=####.#",
                  {stored(s.points.R_LAT), stored(s.points.R_LON), stored(g.ELEV), stored(g.PHID),
                   stored(g.R_SLANT), stored(s.PATH_LOSS)}));
  for (int b = 0; b < s.bandCount; ++b) {
    const BandWork& w = s.bands[static_cast<std::size_t>(b)];
    lines.push_back(
        formatUsing("     F= ###.# TX.LOSS=###.# RX.LOSS=###.# REF.LOSS=###.# ABSORB=###.# PR= ###.#  ###",
                    {stored(w.F), stored(w.TX_LOSS), stored(w.RX_LOSS), stored(w.REF_LOSS), stored(w.ABSORB),
                     stored(w.PR), stored(s.lastSeaFlag)}));
  }
  lines.emplace_back();
  return lines;
}

void printHopDump(PrinterSink& printer, const EngineStorage& s, int k) {
  for (const std::string& line : hopDumpLines(s, k)) printer.printLine(line);
}

}  // namespace quorix
