#pragma once
// The latest spots, newest first, one per DX call and band: a call spotted
// again on the same band replaces its older spot (and moves to the front),
// the same call on another band is a spot of its own.  Bounded: past the
// capacity the oldest spot goes.  Pure; the judged values ride along.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace quorix {

template <typename Spot>
class SpotBook {
 public:
  explicit SpotBook(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

  // `band` names the spot's band ("20m"); spots of no band share "".
  void add(std::string_view dxCall, std::string_view band, Spot spot) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->dxCall == dxCall && it->band == band) {
        entries_.erase(it);
        break;
      }
    }
    entries_.push_front(Entry{std::string(dxCall), std::string(band), std::move(spot)});
    if (entries_.size() > capacity_) entries_.pop_back();
  }

  std::size_t size() const { return entries_.size(); }
  // The i-th newest spot (0: the newest).
  const Spot& operator[](std::size_t i) const { return entries_[i].spot; }

 private:
  struct Entry {
    std::string dxCall;
    std::string band;
    Spot spot;
  };
  std::size_t capacity_;
  std::deque<Entry> entries_;
};

}  // namespace quorix
