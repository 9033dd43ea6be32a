#pragma once
// The received power the engine gives (Prcv) in the operator's units.
// Prcv is in dB above 0.5 microvolt across 50 ohm, that is above
// (5e-7)^2 / 50 W; 50 microvolt (S9 on HF) is 100 times that voltage, so
// S9 is Prcv = +40 dB.
namespace quorix {

// The unit of Prcv as every table, legend and help text names it.
inline constexpr const char* kPrcvUnitText = "dB above 0.5 \u00b5V (50 \u03a9); S9 = +40 dB";
// The same in plain ASCII, for outputs that must stay 7-bit.
inline constexpr const char* kPrcvUnitAscii = "dB above 0.5 uV (50 ohm); S9 = +40 dB";

// 10 log10((5e-7)^2 / 50): the power of 0.5 microvolt across 50 ohm in dBW.
inline constexpr double kPrcvReferenceDbw = -143.01029995663981;

inline double prcvToDbw(double Prcv) { return Prcv + kPrcvReferenceDbw; }
inline double prcvToDbm(double Prcv) { return prcvToDbw(Prcv) + 30.0; }

}  // namespace quorix
