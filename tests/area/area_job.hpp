#pragma once
// A small area job for the tests: home 40 N 105.3 W (the shipped
// defaults), 21 March, SSN 100, 100 W, the bands asked for with 10 m
// horizontal antennas, a constant sea everywhere unless told.
#include <vector>

#include "area/area_prediction.hpp"
#include "engine/sea_map.hpp"

namespace quorix::test {

inline AreaJob smallAreaJob(SeaLandQuery& sea, const std::vector<float>& freqs, int step, float utc = 18.0f) {
  AreaJob job;
  job.home = {40.0f, -105.3f};
  job.methodCode = 1;
  job.sunspotNumber = 100;
  job.transmitterPower = 100;
  job.minElevation = 3;
  job.month = 3;
  job.day = 21;
  job.utcHours = utc;
  for (float f : freqs) {
    BandEntry b;
    b.frequency = f;
    b.wavelength = 300.0f / f;
    b.homeHeight = b.dxHeight = 10.0f;
    b.homePol = b.dxPol = "Hor";
    job.bands.push_back(b);
  }
  job.grid = worldGrid(step);
  job.seaLand = &sea;
  return job;
}

}  // namespace quorix::test
