#pragma once
// The worked example's program settings and moment, shared by the tests
// that report on it.
#include "core/records.hpp"

namespace quorix::test {

// Home 40 N 75 W, SSN 100, minimum elevation 3 degrees, MiniMUF with all
// bounces, 100 W, every antenna 10 m high, horizontal, 0 dBi.
inline ProgramSettings workedExampleSettings() {
  ProgramSettings s;
  s.graphicsModeName = "VGA";
  s.home = {40.0f, -75.0f};
  s.sunspotNumber = 100.0f;
  s.redrawMinutes = 5.0f;
  s.transmitterPower = 100.0f;
  s.minElevation = 3.0f;
  s.methodCode = 2;
  for (float f : {3.5f, 7.0f, 10.1f, 14.0f, 18.1f, 21.0f, 24.9f, 28.0f}) {
    BandEntry& b = s.band(++s.bandCount);
    b.frequency = f;
    b.homeHeight = b.dxHeight = 10.0f;
    b.homePol = b.dxPol = "Hor";
    b.wavelength = 300.0f / f;
  }
  return s;
}

// 21 March 07:00 local, as the date and time prompts leave it.
inline void setWorkedExampleMoment(RunState& run) {
  run.monthIndex = 2;
  run.dayOfMonth = 21.0f;
  run.localHours = 7.0f;
  run.dayDigits = "21";
  run.hourDigits = "07";
  run.minuteDigits = "00";
}

}  // namespace quorix::test
