#pragma once
// A band table and its signals, written as rows of frequency and received
// power (the losses at plain values), for the tests of the open-band rules
// and of the signal tables that list them.
#include <array>
#include <initializer_list>

#include "core/records.hpp"
#include "prediction/band_choice.hpp"

namespace quorix::test {

struct Band {
  float f;
  float Prcv;
  float Lref = -1.0f, Labs = 20.0f, Ltx = -4.25f, Lrx = -4.25f;
};

struct Table {
  ProgramSettings settings;
  std::array<BandSignal, kBandRows> signals{};
  Table(std::initializer_list<Band> bands) {
    int row = 0;
    for (const Band& b : bands) {
      ++row;
      settings.band(row).frequency = b.f;
      signals[static_cast<std::size_t>(row - 1)] = BandSignal{b.Ltx, b.Lrx, b.Lref, b.Labs, b.Prcv};
    }
    settings.bandCount = row;
  }
  SignalTableInput input(float Fmuf, float Fluf) const { return {settings, signals, Fmuf, Fluf}; }
};

}  // namespace quorix::test
