#pragma once
// What a map cell shows: the class of a band's received power (10 dB
// classes where the band is open, "below -20 dB" where the power alone
// shuts it, and the two closed classes "above the MUF" and "below the
// LUF"), or the MUF, LUF or hop count in classes of their own.  A marginal
// band (open only through the allowances beyond the MUF or LUF) has the
// class of its power and is marked as marginal on top.  Pictures and the
// program's band map both colour by these class numbers.
#include <string>
#include <vector>

#include "area/area_prediction.hpp"

namespace quorix {

// snr and smeter are a band's too: its SNR against the mode's requirement
// (needs the job's signals) and its S-meter reading.
enum class AreaQuantity { signal, muf, luf, hops, snr, smeter };

// True for the quantities drawn per band (signal, snr, smeter).
bool perBand(AreaQuantity quantity);

// Class of a point for quantity (band: index into the job's bands, used for
// the per-band quantities; signals: the job's, needed by snr).  -1 when the
// point has no prediction, or for snr without signals.
int areaClass(AreaQuantity quantity, const AreaPoint& point, int band, const AreaSignals* signals = nullptr);

// The number of classes of a quantity, and each class's legend label.
int areaClassCount(AreaQuantity quantity);
std::vector<std::string> areaClassLabels(AreaQuantity quantity);

// True when the point's band is open only through the MUF's or LUF's
// allowance (the per-band quantities).
bool marginalAt(AreaQuantity quantity, const AreaPoint& point, int band);

// Signal classes: 0 closed above the MUF, 1 closed below the LUF, 2 below
// -20 dB, 3 -20..-10, ..., 7 20..30, 8 30 dB and up.
inline constexpr int kSignalAboveMuf = 0;
inline constexpr int kSignalBelowLuf = 1;
inline constexpr int kSignalBelowMinus20 = 2;
inline constexpr int kSignalFirstOpen = 3;
int signalClass(float Prcv, BandState state);

// SNR classes: the two closed classes as the signal's, then by the SNR's
// margin over the mode's requirement: 2 short by 10 dB or more, 3 short by
// less, 4 open (0 to 10 dB over), 5 10 to 20 dB over, 6 20 dB and more.
inline constexpr int kSnrFirstOpen = 4;
int snrClass(float snr, double requiredSnr, BandState state);

// S-meter classes: the two closed classes, then 2 "<S1", 3 S1-S2, 4 S3-S4,
// 5 S5-S6, 6 S7-S8, 7 S9 to S9+20 dB, 8 S9+20 dB and up.
int sMeterClass(float Prcv, BandState state);

}  // namespace quorix
