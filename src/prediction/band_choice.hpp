#pragma once
// Which bands of a prediction are open: a band is feasible when its signal
// is strong enough and its frequency lies between the path's LUF and MUF
// (with some room); the signal tables list the feasible ones, and when none
// is, the best of a bad lot.  The same rules mark the area maps' open bands
// and the tables' best band.
#include <array>
#include <vector>

#include "core/records.hpp"

namespace quorix {

struct SignalTableInput {
  const ProgramSettings& settings;                   // band rows and bandCount
  const std::array<BandSignal, kBandRows>& signals;  // beside the band rows
  float Fmuf = 0.0f;
  float Fluf = 0.0f;
};

// The frequency window: f > 0.8 Fluf and f < 1.2 Fmuf, both strict, the
// limits single-precision products, as the program stores them.
inline bool inUsableWindow(float frequency, float Fmuf, float Fluf) {
  // Both sides judged (no branch): tables judge many bands an hour.
  return (frequency > 0.8f * Fluf) & (frequency < 1.2f * Fmuf);
}

// Prcv > -20 dB and the frequency in the window.
bool bandFeasible(float frequency, const BandSignal& signal, float Fmuf, float Fluf);

struct BandSelection {
  std::vector<int> shown;  // rows listed, highest frequency first
  bool noneFeasible = true;
  int bestRow = 1;  // the best of a bad lot, also when not shown
};

// Visits rows bandCount down to 1; at most maxShown feasible rows are listed.
BandSelection selectBands(const SignalTableInput& in, int maxShown);

}  // namespace quorix
