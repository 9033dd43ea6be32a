#include "area/signal_classes.hpp"

#include <algorithm>
#include <cmath>

#include "prediction/s_meter.hpp"

namespace quorix {

namespace {
// Classes of a quantity counted from `first` in steps of `width`: below
// first + width is class 0, and the last class holds everything above.
int bandedClass(float value, float first, float width, int count) {
  if (!std::isfinite(value)) return count - 1;
  const int c = static_cast<int>(std::floor((value - first) / width));
  return std::clamp(c, 0, count - 1);
}
constexpr int kSignalClasses = 9;
constexpr int kMufClasses = 8;  // 5 MHz wide, from "under 5 MHz" to "35 MHz and up"
constexpr int kLufClasses = 6;  // 3 MHz wide
constexpr int kHopClasses = 8;  // 1 .. 7, 8 and more
constexpr int kSnrClasses = 7;
constexpr int kSMeterClasses = 9;
// On the S-meter's scale: Prcv of S1 (-8 dB) and the width of a class (two
// S-units, 12 dB) up to S9 (+40 dB); then S9 to S9+20 and above.
constexpr auto kS9Prcv = static_cast<float>(SMeterScale::s9Prcv);
constexpr auto kTwoSUnits = static_cast<float>(2 * SMeterScale::dbPerSUnit);
constexpr auto kS1Prcv = static_cast<float>(SMeterScale::s9Prcv - 8 * SMeterScale::dbPerSUnit);
constexpr auto kS9Plus20Prcv = static_cast<float>(SMeterScale::s9Prcv + 20);
}  // namespace

bool perBand(AreaQuantity quantity) {
  return quantity == AreaQuantity::signal || quantity == AreaQuantity::snr || quantity == AreaQuantity::smeter;
}

int snrClass(float snr, double requiredSnr, BandState state) {
  if (state == BandState::aboveMuf) return kSignalAboveMuf;
  if (state == BandState::belowLuf) return kSignalBelowLuf;
  const auto margin = static_cast<float>(static_cast<double>(snr) - requiredSnr);
  return kSnrFirstOpen + std::clamp(static_cast<int>(std::floor(margin / 10.0f)), -2, kSnrClasses - 1 - kSnrFirstOpen);
}

int sMeterClass(float Prcv, BandState state) {
  if (state == BandState::aboveMuf) return kSignalAboveMuf;
  if (state == BandState::belowLuf) return kSignalBelowLuf;
  if (!(Prcv >= kS1Prcv)) return 2;
  if (Prcv >= kS9Plus20Prcv) return 8;
  if (Prcv >= kS9Prcv) return 7;
  return 3 + std::min(static_cast<int>(std::floor((Prcv - kS1Prcv) / kTwoSUnits)), 3);
}

int signalClass(float Prcv, BandState state) {
  switch (state) {
    case BandState::open:
    case BandState::marginal:
      // An open band has Prcv above -20 dB.
      return kSignalFirstOpen + bandedClass(Prcv, -20.0f, 10.0f, kSignalClasses - kSignalFirstOpen);
    case BandState::aboveMuf: return kSignalAboveMuf;
    case BandState::belowLuf: return kSignalBelowLuf;
    case BandState::weak: return kSignalBelowMinus20;
  }
  return kSignalBelowMinus20;
}

bool marginalAt(AreaQuantity quantity, const AreaPoint& point, int band) {
  return perBand(quantity) && point.predicted && point.state[static_cast<std::size_t>(band)] == BandState::marginal;
}

int areaClass(AreaQuantity quantity, const AreaPoint& point, int band, const AreaSignals* signals) {
  if (!point.predicted) return -1;
  const auto i = static_cast<std::size_t>(band);
  switch (quantity) {
    case AreaQuantity::snr:
      if (signals == nullptr) return -1;
      return snrClass(snrOf(*signals, point.Prcv[i], i), signals->rule.mode.requiredSnrDb, point.state[i]);
    case AreaQuantity::smeter: return sMeterClass(point.Prcv[i], point.state[i]);
    case AreaQuantity::signal: return signalClass(point.Prcv[i], point.state[i]);
    case AreaQuantity::muf: return bandedClass(point.Fmuf, 0.0f, 5.0f, kMufClasses);
    case AreaQuantity::luf: return bandedClass(point.Fluf, 0.0f, 3.0f, kLufClasses);
    case AreaQuantity::hops: return std::clamp(point.hops, 1, kHopClasses) - 1;
  }
  return -1;
}

int areaClassCount(AreaQuantity quantity) {
  switch (quantity) {
    case AreaQuantity::signal: return kSignalClasses;
    case AreaQuantity::muf: return kMufClasses;
    case AreaQuantity::luf: return kLufClasses;
    case AreaQuantity::hops: return kHopClasses;
    case AreaQuantity::snr: return kSnrClasses;
    case AreaQuantity::smeter: return kSMeterClasses;
  }
  return 0;
}

std::vector<std::string> areaClassLabels(AreaQuantity quantity) {
  switch (quantity) {
    case AreaQuantity::signal:
      return {"above MUF", "below LUF", "below -20 dB", "-20 to -10",  "-10 to 0",
              "0 to 10",   "10 to 20",  "20 to 30",     "30 dB and up"};
    case AreaQuantity::muf:
      return {"under 5 MHz", "5 to 10", "10 to 15", "15 to 20", "20 to 25", "25 to 30", "30 to 35", "35 MHz and up"};
    case AreaQuantity::luf:
      return {"under 3 MHz", "3 to 6", "6 to 9", "9 to 12", "12 to 15", "15 MHz and up"};
    case AreaQuantity::hops:
      return {"1 hop", "2", "3", "4", "5", "6", "7", "8 and more"};
    case AreaQuantity::snr:
      return {"above MUF",       "below LUF",     "10+ dB short", "0-10 dB short",
              "open: 0-10 over", "10-20 dB over", "20+ dB over"};
    case AreaQuantity::smeter:
      return {"above MUF", "below LUF", "<S1", "S1-S2", "S3-S4", "S5-S6", "S7-S8", "S9 to +20", "S9+20 dB up"};
  }
  return {};
}

}  // namespace quorix
