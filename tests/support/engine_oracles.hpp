#pragma once
// The engine's models evaluated from scratch at one point and moment, each
// in one call: every hour-independent term made on the spot, none taken
// from what an engine keeps.  The engine's tests check the models through
// these and hold the engine's split forms (a point once, then each hour)
// to their bits.
#include <span>

#include "engine/ground_reflection.hpp"
#include "engine/maxi_muf.hpp"
#include "engine/mini_muf.hpp"
#include "engine/signal_loss.hpp"

namespace quorix {

// MaxiMUF at the point and hour of in.
MaxiMufResult maxiMufAtPoint(const MaxiMufInput& in);
// MaxiMUF's point with its season and map factors made for it alone.
MaxiMufPoint maxiMufPoint(const MaxiMufInput& in);

// MiniMUF at the point and hour of in; updates sun in place.
MiniMufResult miniMufAtPoint(const MiniMufInput& in, SunState& sun);
// The sun model's point with its date and obliquity made for it alone.
SunPoint sunPoint(const MiniMufInput& in);

// The hop's absorption added to every band, the point's terms made on the spot.
AbsorptionTerms absorptionStep(const AbsorptionInput& in, const SunState& sun, std::span<BandWork> bands);
AbsorptionPoint absorptionPoint(const AbsorptionInput& in);

// One ground bounce at ELEV degrees.
void groundBounce(std::span<BandWork> bands, double ELEV, bool sea);

// Every part of the ground's reflection at psiDeg degrees.
Reflection fresnelReflection(double psiDeg, double wavelength, bool sea);

struct GroundGain {
  double gV = 0;  // dB, vertical polarisation
  double gH = 0;  // dB, horizontal
};
// Both polarisations' ground factors of an antenna at height metres.
GroundGain antennaGroundGain(double psiDeg, double wavelength, double height);

}  // namespace quorix
