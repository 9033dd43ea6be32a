#include "settings/band_table_screen.hpp"

#include "platform/platform.hpp"
#include "settings/band_table.hpp"
#include "settings/menu_keys.hpp"
#include "settings/setting_values.hpp"

namespace quorix {

namespace {

constexpr std::string_view kTitle = "                         Frequency Band Data    ";
constexpr std::string_view kHeading =
    "Band Freq(MHz).. Home Ant Ht(ft) Pol  Gain(dBi) .. DX Ant Ht(ft) Pol  Gain(dBi)";

void printTableHead(Platform& p) {
  p.clearScreen();
  p.locate(3, 1);
  p.printLine(kTitle);
  p.printLine();
  p.printLine(kHeading);
}

// One pass of the row page; false when the operator leaves it.
bool changeRowItem(Platform& p, ProgramSettings& settings, int row, bool& bandsChanged) {
  BandEntry& band = settings.band(row);
  printTableHead(p);
  p.printLine(bandRowLine(row, band));
  p.printLine();
  p.printLine();
  p.printLine("                1- Change Frequency");
  p.printLine("                2- Change Home Antenna Height");
  p.printLine("                3- Change DX   Antenna Height");
  p.printLine("                4- Change Home Antenna Polarization");
  p.printLine("                5- Change DX   Antenna Polarization");
  p.printLine("                6- Change Home Antenna Gain");
  p.printLine("                7- Change DX   Antenna Gain");
  p.printLine();
  p.print("      Enter (1-7) to change ... Anything else to accept");
  const int item = digitValue(p.waitKey());
  p.printLine();
  p.printLine();
  // An empty answer to a number keeps the value shown; Escape leaves the
  // item as it was (each value is stored only once its answer is in).
  // A height or gain the defaults file would be refused for (the range
  // check every setting has) is asked again, as the options menu does.
  const auto keepWithin = [&](std::string_view prompt, float shown, float (*stored)(float), bool (*inRange)(float),
                              std::string_view refusal) {
    for (;;) {
      const std::optional<float> typed = inputNumberOrKeep(p, prompt);
      if (!typed) return shown;
      if (inRange(stored(*typed))) return stored(*typed);
      p.printLine(refusal);
    }
  };
  const auto asTyped = [](float dbi) { return dbi; };
  const auto keepOr = [&](std::string_view prompt, float shown) {
    return keepWithin(prompt, shown, asTyped, antennaGainInRange, "Gain must be from -40 to 40 dBi");
  };
  const auto feetOr = [&](std::string_view prompt, float metres) {
    return keepWithin(prompt, metres, metresFromFeet, antennaHeightInRange, "Height must be from 0 to 3280 ft");
  };
  try {
    switch (item) {
      case 1:
        if (const std::optional<float> f = inputNumberOrKeep(p, "Enter Frequency (MHz) .. 0 Will Delete This Band")) {
          band.frequency = *f;
          bandsChanged = true;
        }
        return true;
      case 2: band.homeHeight = feetOr("Enter Home Ant Ht (ft)", band.homeHeight); return true;
      case 3: band.dxHeight = feetOr("Enter DX   Ant Ht (ft)", band.dxHeight); return true;
      case 4: band.homePol = polarisationFromAnswer(p.inputText("Enter Home Ant Pol (H/V)")); return true;
      case 5: band.dxPol = polarisationFromAnswer(p.inputText("Enter DX   Ant Pol (H/V)")); return true;
      case 6: band.homeGain = keepOr("Enter Home Ant Gain (dBi)", band.homeGain); return true;
      case 7: band.dxGain = keepOr("Enter DX   Ant Gain (dBi)", band.dxGain); return true;
      default: return false;
    }
  } catch (const PromptEscaped&) {
    return true;  // the row page again, unchanged
  }
}

}  // namespace

void editBandTable(Platform& p, ProgramSettings& settings) {
  bool bandsChanged = false;
  for (;;) {
    printTableHead(p);
    for (int row = 1; row <= kBandRows; ++row) p.printLine(bandRowLine(row, settings.band(row)));
    p.printLine();
    // Escape here is <Enter>: back to the options menu.
    int row = 0;
    try {
      row = inputWholeNumber(p, "   Enter Band Number (1-10) to change ... <Enter> to Return to Option Menu ");
    } catch (const PromptEscaped&) {
      row = 0;
    }
    if (row >= 1 && row <= kBandRows) {
      while (changeRowItem(p, settings, row, bandsChanged)) {
      }
      continue;
    }
    if (bandsChanged) {
      bandsChanged = false;
      resortBands(settings);
    }
    return;
  }
}

}  // namespace quorix
