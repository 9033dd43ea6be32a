#include "shell/spots_panel.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "atlas/dx_atlas.hpp"
#include "cluster/cluster_lines.hpp"
#include "cluster/spot_place.hpp"
#include "core/numeric.hpp"
#include "engine/engine.hpp"
#include "platform/input_panel.hpp"
#include "platform/platform.hpp"
#include "prediction/time_rules.hpp"
#include "shell/program_context.hpp"

namespace quorix {

namespace {

constexpr int kOpenColour = 10;     // light green
constexpr int kClosedColour = 12;   // light red
constexpr int kUnknownColour = 7;   // grey: no place, or no prediction
constexpr int kListFirstRow = 6;    // under the heading at row 5
constexpr float kMarkerDegrees = 2.5f;

int spotColour(const JudgedSpot& spot) {
  if (!spot.path) return kUnknownColour;
  return spot.path->open ? kOpenColour : kClosedColour;
}

// The instant the map shows: the prediction's date and its UTC hour.
UtcSeconds mapInstant(const ProgramContext& ctx) {
  using namespace std::chrono;
  const auto date = sys_days{year{ctx.run.clockYear} / month{static_cast<unsigned>(ctx.run.monthIndex + 1)} /
                             day{static_cast<unsigned>(std::max(1.0f, ctx.run.dayOfMonth))}};
  const float utc = runUtcHours(ctx.run, ctx.settings.home.lon);
  return date + seconds(static_cast<long>(std::lround(static_cast<double>(utc) * 3600.0)));
}

// "12 JA1ABC   20m FT8  -15": the 24 columns of the side panel.
std::string listLine(int number, const JudgedSpot& spot) {
  std::string mode = spot.mode ? spot.mode->name : "";
  for (char& c : mode) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  char snr[8] = " --";
  if (spot.path && std::isfinite(spot.path->snrDb) && std::fabs(spot.path->snrDb) < 1000.0)
    std::snprintf(snr, sizeof snr, "%4d", static_cast<int>(std::lround(spot.path->snrDb)));
  char line[64];
  std::snprintf(line, sizeof line, "%2d %-8.8s%4.4s %-4.4s%4.4s", number, spot.spot.dxCall.c_str(),
                spot.band.c_str(), mode.c_str(), snr);
  return line;
}

}  // namespace

SpotsPanel::SpotsPanel(SpotSource source, const DxAtlas& atlas, std::function<SeaLandQuery*()> seaLand)
    : source_(std::move(source)), atlas_(atlas), seaLand_(std::move(seaLand)), engine_(std::make_unique<Engine>()) {
  if (source_.node) link_ = std::make_unique<ClusterLink>(*source_.node);
}

SpotsPanel::~SpotsPanel() = default;

void SpotsPanel::take(ProgramContext& ctx, const std::vector<std::string>& lines) {
  SeaLandQuery* sea = seaLand_();
  if (sea == nullptr) return;
  const UtcSeconds now = mapInstant(ctx);
  for (const std::string& line : lines) {
    const std::optional<ClusterSpot> spot = parseSpotLine(line);
    if (!spot) continue;
    JudgedSpot judged = judgeSpot(*engine_, SpotJudgeSettings{ctx.settings, NoiseSetting{}, *sea}, *spot,
                                  placeOfCall(atlas_, spot->dxCall), now);
    const std::string call = judged.spot.dxCall;
    const std::string band = judged.band;
    book_.add(call, band, std::move(judged));
  }
}

void SpotsPanel::poll(ProgramContext& ctx) {
  std::vector<std::string> lines;
  if (!recordedTaken_ && !source_.recordedLines.empty()) {
    lines = source_.recordedLines;
    recordedTaken_ = true;
  }
  if (link_) {
    ClusterLinkNews news = link_->takeNews();
    if (!news.notes.empty()) lastNote_ = news.notes.back();
    lines.insert(lines.end(), std::make_move_iterator(news.lines.begin()), std::make_move_iterator(news.lines.end()));
  }
  if (lines.empty()) return;
  take(ctx, lines);
  draw(ctx);
}

void SpotsPanel::draw(ProgramContext& ctx) {
  if (!on_) return;
  drawMarkers(ctx);
  drawList(ctx);
}

void SpotsPanel::drawMarkers(ProgramContext& ctx) const {
  Platform& p = ctx.platform;
  // Oldest first, so the newest spots lie on top.
  for (std::size_t i = book_.size(); i-- > 0;) {
    const JudgedSpot& spot = book_[i];
    if (!spot.place) continue;
    const float x = positiveMod(spot.place->position.lon - ctx.settings.home.lon + 180.0f, 360.0f) - 180.0f;
    const float lat = spot.place->position.lat;
    const int colour = spotColour(spot);
    // A black ring keeps a marker apart from the sunlit side's red and the seas.
    p.box(x - kMarkerDegrees - 1.0f, lat - kMarkerDegrees - 1.0f, x + kMarkerDegrees + 1.0f,
          lat + kMarkerDegrees + 1.0f, 0);
    for (float d = kMarkerDegrees; d > 0.0f; d -= 0.5f) p.box(x - d, lat - d, x + d, lat + d, colour);
  }
}

int SpotsPanel::listRows(const ProgramContext& ctx) const {
  // Rows 6 to four above the key bar; the prompt takes the two under them.
  return std::max(1, ctx.run.mode.textRows - 4 - kListFirstRow);
}

void SpotsPanel::drawList(ProgramContext& ctx) const {
  Platform& p = ctx.platform;
  // Rows 5 to three above the key bar: the band map's legend keeps the two under them.
  const std::string blanks(24, ' ');
  for (int row = 5; row <= ctx.run.mode.textRows - 3; ++row) {
    p.locate(row, 1);
    p.print(blanks);
  }
  p.locate(5, 1);
  p.setTextColour(15, 0);
  p.print(book_.size() == 0 ? "Spots: none yet" : "Spots  F12: # to predict");
  const int rows = std::min<int>(listRows(ctx), static_cast<int>(book_.size()));
  for (int i = 0; i < rows; ++i) {
    const JudgedSpot& spot = book_[static_cast<std::size_t>(i)];
    p.locate(kListFirstRow + i, 1);
    p.setTextColour(spotColour(spot), 0);
    p.print(listLine(i + 1, spot));
  }
  if (book_.size() == 0 && !lastNote_.empty()) {
    p.locate(kListFirstRow, 1);
    p.setTextColour(7, 0);
    p.print(lastNote_.substr(0, 24));
  }
  p.setTextColour(14, 0);
}

void SpotsPanel::key(ProgramContext& ctx, const std::function<void()>& recompose,
                     const std::function<void(const Candidate&)>& predict) {
  Platform& p = ctx.platform;
  if (!source_.given()) {
    clearInputPanel(p, ctx.run.mode.textRows);
    for (const char* line : {"No spots: start with", "--spots FILE, or", "--cluster HOST:PORT", "--call CALL"})
      p.printLine(line);
    return;
  }
  if (!on_) {
    on_ = true;
    poll(ctx);
    draw(ctx);
    return;
  }
  drawList(ctx);
  p.locate(ctx.run.mode.textRows - 3, 1);
  p.printLine(kSpotsPrompt);
  const float answer = p.inputNumber("");
  const long n = std::isfinite(answer) ? std::lround(answer) : -1;
  if (n == 0) {
    on_ = false;
    clearInputPanel(p, ctx.run.mode.textRows);
    recompose();
    return;
  }
  const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(listRows(ctx)), book_.size());
  if (n < 1 || static_cast<std::size_t>(n) > shown || !book_[static_cast<std::size_t>(n - 1)].place) {
    drawList(ctx);
    return;
  }
  const SpotPlace& place = *book_[static_cast<std::size_t>(n - 1)].place;
  clearInputPanel(p, ctx.run.mode.textRows);
  predict(Candidate{place.prefix, place.name, place.position.lat, place.position.lon});
}

}  // namespace quorix
