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

enum class AreaQuantity { signal, muf, luf, hops };

// Class of a point for quantity (band: index into the job's bands, used for
// signal only).  -1 when the point has no prediction.
int areaClass(AreaQuantity quantity, const AreaPoint& point, int band);

// The number of classes of a quantity, and each class's legend label.
int areaClassCount(AreaQuantity quantity);
std::vector<std::string> areaClassLabels(AreaQuantity quantity);

// True when the point's band is open only through the MUF's or LUF's
// allowance (signal only).
bool marginalAt(AreaQuantity quantity, const AreaPoint& point, int band);

// Signal classes: 0 closed above the MUF, 1 closed below the LUF, 2 below
// -20 dB, 3 -20..-10, ..., 7 20..30, 8 30 dB and up.
inline constexpr int kSignalAboveMuf = 0;
inline constexpr int kSignalBelowLuf = 1;
inline constexpr int kSignalBelowMinus20 = 2;
inline constexpr int kSignalFirstOpen = 3;
int signalClass(float Prcv, BandState state);

}  // namespace quorix
