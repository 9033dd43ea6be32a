#pragma once
// What a map cell shows: the class of a band's received power (10 dB
// classes from "below -20 dB" up, and "closed" where the MUF or LUF shut the
// band although the power would be there), or the MUF, LUF or hop count
// in classes of their own.  Pictures and the program's band map both
// colour by these class numbers.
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

// Signal classes: 0 closed, 1 below -20 dB, 2 -20..-10, ..., 6 20..30, 7 30 dB and up.
inline constexpr int kSignalClosed = 0;
inline constexpr int kSignalBelowMinus20 = 1;
int signalClass(float Prcv, bool open);

}  // namespace quorix
