#pragma once
// Why a band is open or closed at a point, from the signal table's rule
// (received power above -20 dB, the frequency above 0.8 x LUF and below
// 1.2 x MUF): open within the LUF and MUF themselves, marginal when only
// those allowances keep it open, and closed for the reason that shuts it.
#include <cstdint>
#include <string_view>

#include "core/records.hpp"

namespace quorix {

enum class BandState : std::uint8_t {
  open,      // feasible, LUF < f < MUF
  marginal,  // feasible only through the allowance above the MUF or below the LUF
  aboveMuf,  // closed, the band at or above the MUF
  belowLuf,  // closed, the band at or below the LUF
  weak,      // closed by the power alone (at most -20 dB) between the LUF and the MUF
};

BandState bandState(float frequency, const BandSignal& signal, float Fmuf, float Fluf);

inline bool isOpen(BandState s) { return s == BandState::open || s == BandState::marginal; }

// The CSV's word for a state: open, marginal, above_muf, below_luf, weak.
std::string_view bandStateName(BandState s);

}  // namespace quorix
