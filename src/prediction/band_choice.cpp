#include "prediction/band_choice.hpp"

namespace quorix {

bool bandFeasible(float frequency, const BandSignal& signal, float Fmuf, float Fluf) {
  return signal.Prcv > -20.0f && inUsableWindow(frequency, Fmuf, Fluf);
}

BandSelection selectBands(const SignalTableInput& in, int maxShown) {
  BandSelection sel;
  float best = -1000.0f;
  const float high = 1.2f * in.Fmuf;
  for (int i = in.settings.bandCount; i >= 1; --i) {
    const float f = in.settings.band(i).frequency;
    const BandSignal& s = in.signals.at(static_cast<std::size_t>(i - 1));
    if (f < high && s.Prcv > best) {
      best = s.Prcv;
      sel.bestRow = i;
    }
    if (static_cast<int>(sel.shown.size()) < maxShown && bandFeasible(f, s, in.Fmuf, in.Fluf)) {
      sel.noneFeasible = false;
      sel.shown.push_back(i);
    }
  }
  return sel;
}

}  // namespace quorix
