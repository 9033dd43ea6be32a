#include "area/band_state.hpp"

#include "prediction/band_choice.hpp"

namespace quorix {

BandState bandState(float frequency, const BandSignal& signal, float Fmuf, float Fluf) {
  const bool withinLimits = frequency < Fmuf && frequency > Fluf;
  if (bandFeasible(frequency, signal, Fmuf, Fluf)) return withinLimits ? BandState::open : BandState::marginal;
  // A band above the MUF fades whatever its power; one below the LUF is absorbed.
  if (frequency >= Fmuf) return BandState::aboveMuf;
  if (frequency <= Fluf) return BandState::belowLuf;
  return BandState::weak;
}

std::string_view bandStateName(BandState s) {
  switch (s) {
    case BandState::open: return "open";
    case BandState::marginal: return "marginal";
    case BandState::aboveMuf: return "above_muf";
    case BandState::belowLuf: return "below_luf";
    case BandState::weak: return "weak";
  }
  return {};
}

}  // namespace quorix
