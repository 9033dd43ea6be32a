#pragma once
// The steps of the start-up chain and the main loop that other subsystems
// provide: the title screen, the DX atlas and its lookups, the settings
// menu, the map and the propagation engine.  The application fills every
// one in from the real subsystems; tests pass stand-ins for what they run.
// Every step but the band map's two must be given: one that was not fails
// when it is called instead of silently doing nothing.  The band map's
// steps do nothing unless given (a program without the band map).
#include <functional>

#include "reports/path_summary.hpp"
#include "prediction/path_outcome.hpp"

namespace quorix {

struct ProgramServices {
  std::function<void()> showTitle;       // title screen, one key, screen cleared
  std::function<void()> loadAtlas;       // DX atlas loaded, its count shown
  std::function<void()> checkMapCache;   // sets mapRebuildNeeded
  std::function<bool()> runOptionsMenu;  // defaults, menu, accept sequence; true when the map was rebuilt
  std::function<int()> lookupByPrefix;   // candidate number, or -1
  std::function<int()> lookupByCountry;  // candidate number, or -1
  std::function<void()> prepareMapScreen;  // window, frame and clamp values
  std::function<void()> composeMap;        // terminator, halves, seas, grid
  PathDrawer drawPath;                     // the great circle to a DX over the map
  Predictor predict;                       // runs the engine for the path summary
  // F11, the band map: its prompt, then the map composed again through the
  // given step; and its legend, drawn before the key bar while it is on.
  // Without a band map both do nothing.
  std::function<void(const std::function<void()>& recompose)> bandMap = [](const std::function<void()>&) {};
  std::function<void()> showBandMapLegend = [] {};
  // F12, the cluster spots: on, or the spot-number prompt (predicting a
  // spot's DX through the given step, or turning them off and composing the
  // map again through the other); and, while the loop waits for a key, the
  // spots that came in judged and drawn.
  std::function<void(const std::function<void()>& recompose, const std::function<void(const Candidate&)>& predict)>
      spots;
  std::function<void()> pollSpots;
};

}  // namespace quorix
