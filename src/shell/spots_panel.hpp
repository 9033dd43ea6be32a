#pragma once
// DX cluster spots on the map (F12): a marker at each spot's DX, light
// green when the path is open for the spot's mode, light red when it is
// not, grey when it cannot be predicted; and in the side panel, in place
// of the signal table, the latest spots (number, call, band, mode, SNR).
// F12 turns them on; F12 again asks for a spot's number, which predicts
// that DX as F1 would, or 0, which turns them off and gives back the map
// and the prediction as they were.  The spots come from a recorded
// session (--spots FILE, judged on the map's date) or a node (--cluster
// HOST:PORT --call CALL, read on a thread of its own), and are judged
// while the main loop waits for a key.  Off, nothing on the screen changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cluster/cluster_client.hpp"
#include "cluster/spot_book.hpp"
#include "cluster/spot_judge.hpp"
#include "core/records.hpp"

namespace quorix {

struct DxAtlas;
struct ProgramContext;
class Engine;
class SeaLandQuery;

inline constexpr const char* kSpotsPrompt = "Spot # (0 = off)";

struct SpotSource {
  std::vector<std::string> recordedLines;  // a recorded session, judged at the first look
  std::optional<ClusterLinkOptions> node;  // or a live node

  bool given() const { return !recordedLines.empty() || node.has_value(); }
};

class SpotsPanel {
 public:
  // The atlas and the grid are read at each use: they are loaded after start.
  SpotsPanel(SpotSource source, const DxAtlas& atlas, std::function<SeaLandQuery*()> seaLand);
  ~SpotsPanel();

  // F12: on, or (when on) the number prompt.  recompose composes the map
  // and shows the prediction again; predict predicts a DX as F1 does.
  void key(ProgramContext& ctx, const std::function<void()>& recompose,
           const std::function<void(const Candidate&)>& predict);
  // While the main loop waits: spots that came in are judged, and drawn when on.
  void poll(ProgramContext& ctx);
  // After each composition of the map: the markers and the list, when on.
  void draw(ProgramContext& ctx);

  bool on() const { return on_; }

 private:
  void take(ProgramContext& ctx, const std::vector<std::string>& lines);
  void drawMarkers(ProgramContext& ctx) const;
  void drawList(ProgramContext& ctx) const;
  int listRows(const ProgramContext& ctx) const;

  SpotSource source_;
  const DxAtlas& atlas_;
  std::function<SeaLandQuery*()> seaLand_;
  std::unique_ptr<ClusterLink> link_;
  std::unique_ptr<Engine> engine_;  // its own: the program's engine keeps its storage for F10
  SpotBook<JudgedSpot> book_{300};
  std::string lastNote_;
  bool on_ = false;
  bool recordedTaken_ = false;
};

}  // namespace quorix
