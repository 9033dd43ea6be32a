#include "atlas/lookup_dialogue.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "atlas/atlas_matching.hpp"
#include "atlas/lookup_pages.hpp"
#include "platform/input_panel.hpp"
#include "platform/platform.hpp"
#include "core/numeric.hpp"

namespace quorix {
namespace {

const std::string kPanelBlanks(24, ' ');
constexpr std::string_view kNotFound = " Not Found   ";

int pageSizeFor(int size) { return std::clamp(size, 0, kCandidateSlots); }

void blankPanelRow(Platform& p, int row) {
  p.locate(row, 1);
  p.print(kPanelBlanks);
}

// The answer as the integer the slot number is: rounded half to even; -1
// for anything no slot could hold.
int slotNumber(float answer) {
  if (!std::isfinite(answer) || std::fabs(answer) > 32767.0f) return -1;
  return static_cast<int>(roundHalfEven(static_cast<double>(answer)));
}

// 0 for the empty answer (or a typed 0), else a number 1..listed.
int readSelection(Platform& p, std::string_view prompt, int listed) {
  const int row = p.cursorRow();
  for (;;) {
    const int n = slotNumber(p.inputNumber(prompt));
    if (n >= 0 && n <= listed) return n;
    blankPanelRow(p, row);
    p.locate(row, 1);
  }
}

void listPage(Platform& p, CandidateList& candidates, const CandidatePage& page) {
  int k = 1;
  for (const Candidate& candidate : page.candidates) {
    candidates[k] = candidate;
    p.printLine(candidateLine(k, candidate));
    ++k;
  }
}

// Under a list that holds a place known only by its entity's centre, the
// note in two lines of the panel's width, where the page leaves room.
void noteEntityCentre(Platform& p, const CandidatePage& page, std::string_view typed, int pageSize) {
  const bool any = std::any_of(page.candidates.begin(), page.candidates.end(),
                               [&](const Candidate& c) { return positionIsEntityCentre(c, typed); });
  if (!any || static_cast<int>(page.candidates.size()) + 2 > pageSize) return;
  const std::size_t cut = kEntityCentreNote.rfind(' ', kPanelBlanks.size());
  p.printLine(kEntityCentreNote.substr(0, cut));
  p.printLine(kEntityCentreNote.substr(cut + 1));
}

int notFound(Platform& p, const std::string& typed) {
  p.print(typed + std::string(kNotFound));
  return -1;
}

// Inside the program longitudes are east-positive; the atlas lists them west-positive.
int choose(Platform& p, int textRows, CandidateList& candidates, int n) {
  clearInputPanel(p, textRows);
  Candidate& chosen = candidates[n];
  chosen.lon = -chosen.lon;
  return n;
}

// Escape at any prompt of a lookup leaves it with nothing chosen and the
// candidate list as it was.
template <class Lookup>
int escapable(Platform& p, int textRows, CandidateList& candidates, Lookup lookup) {
  const CandidateList before = candidates;
  try {
    EscapeLeavesPrompts escape(p);
    return lookup();
  } catch (const PromptEscaped&) {
    candidates = before;
    clearInputPanel(p, textRows);
    return -1;
  }
}

int prefixLookup(Platform& p, int textRows, CandidateList& candidates, const DxAtlas& atlas) {
  p.setTextColour(14, 0);
  clearInputPanel(p, textRows);
  const int pageSize = pageSizeFor(prefixPageSize(textRows));
  PrefixSearch search(atlas, p.inputText("Enter DX Prefix"), pageSize);
  blankPanelRow(p, 5);
  p.locate(5, 1);
  for (;;) {
    const CandidatePage page = search.nextPage();
    if (page.fromRanges) p.printLine();  // under the (empty) atlas part of the page
    listPage(p, candidates, page);
    noteEntityCentre(p, page, search.typedText(), pageSize);
    p.printLine();
    const int listed = static_cast<int>(page.candidates.size());
    if (listed == 0) return notFound(p, search.typedText());
    if (page.atlasExhausted) {
      const int n = readSelection(p, "Select one (*1)", listed);
      return choose(p, textRows, candidates, n == 0 ? 1 : n);
    }
    p.printLine("Select one ");
    const int n = readSelection(p, "<CR> for More", listed);
    if (n != 0) return choose(p, textRows, candidates, n);
    clearInputPanel(p, textRows);
  }
}

int countryLookup(Platform& p, int textRows, CandidateList& candidates, const DxAtlas& atlas) {
  p.setTextColour(14, 0);
  clearInputPanel(p, textRows);
  p.printLine("Enter Country Name ");
  const int pageSize = pageSizeFor(countryPageSize(textRows));
  CountrySearch search(atlas, p.inputText(""), pageSize);
  blankPanelRow(p, 5);
  blankPanelRow(p, 6);
  p.locate(5, 1);
  for (;;) {
    const CandidatePage page = search.nextPage();
    listPage(p, candidates, page);
    noteEntityCentre(p, page, {}, pageSize);
    p.printLine();
    const int listed = static_cast<int>(page.candidates.size());
    if (listed == 0) return notFound(p, search.typedText());
    const int n = readSelection(p, "Select one ", listed);
    if (n != 0) return choose(p, textRows, candidates, n);
    if (page.atlasExhausted) return notFound(p, search.typedText());
    clearInputPanel(p, textRows);
  }
}

}  // namespace

int lookupByPrefix(Platform& p, int textRows, CandidateList& candidates, const DxAtlas& atlas) {
  return escapable(p, textRows, candidates, [&] { return prefixLookup(p, textRows, candidates, atlas); });
}

int lookupByCountry(Platform& p, int textRows, CandidateList& candidates, const DxAtlas& atlas) {
  return escapable(p, textRows, candidates, [&] { return countryLookup(p, textRows, candidates, atlas); });
}

}  // namespace quorix
