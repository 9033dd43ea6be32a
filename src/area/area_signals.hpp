#pragma once
// An area map judged for a mode: each job band's noise in the mode's
// bandwidth, made once for the whole map, and from it every point's SNR
// and whether the band is open there for the mode.
#include <array>
#include <span>

#include "area/band_state.hpp"
#include "core/records.hpp"
#include "prediction/band_quality.hpp"

namespace quorix {

struct AreaSignals {
  SignalRule rule;
  std::array<double, kBandRows> noiseDbw{};  // per job band: the noise in the mode's bandwidth, dBW
};

AreaSignals areaSignals(const SignalRule& rule, std::span<const BandEntry> bands);

// A point's SNR on job band `band` (dB in the mode's bandwidth).
float snrOf(const AreaSignals& signals, float Prcv, std::size_t band);

// Open for the mode: the SNR reaches the requirement and the band's state
// puts it inside the MUF/LUF window (open, marginal or weak).
bool openForModeOf(const AreaSignals& signals, float snr, BandState state);

// Inside the MUF/LUF window of the signal table's rule, whatever the power.
inline bool inWindow(BandState s) { return s != BandState::aboveMuf && s != BandState::belowLuf; }

}  // namespace quorix
