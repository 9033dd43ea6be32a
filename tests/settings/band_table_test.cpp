// Band table rules: re-sort, feet and metres, polarisation answers.
#include "settings/band_table.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorix {
namespace {

// Fills the rows from the top in the order given; rows past the list keep their defaults. The row
// index is not checked, so the list must not be longer than the table. bandCount is not set here,
// so a count checked after the re-sort cannot come from this helper.
ProgramSettings withFrequencies(const std::vector<float>& freqs) {
  ProgramSettings s;
  for (std::size_t i = 0; i < freqs.size(); ++i) {
    BandEntry& b = s.bands[i];
    b.frequency = freqs[i];
    b.homeHeight = static_cast<float>(i + 1);  // tags each row's antenna columns
    b.homePol = "Hor";
    b.dxGain = static_cast<float>(i + 1) * 10.0f;
  }
  return s;
}

// Lists every row, free ones included, so a comparison also fixes the length of the table and the
// zeros at its end.
std::vector<float> frequencies(const ProgramSettings& s) {
  std::vector<float> out;
  for (const BandEntry& b : s.bands) out.push_back(b.frequency);
  return out;
}

// Both limits are inclusive: 1 and 100 stay, while 0.99, 144 and -7 free their rows, and a freed
// row then reads 0 instead of the value typed.
TEST(BandResort, RowsInUseComeFirstInAscendingOrderAndOutOfBandRowsAreFreed) {
  const struct {
    const char* label;
    std::vector<float> before;
    std::vector<float> after;
    int bandCount;
  } cases[] = {
      {"three typed out of order", {14, 7, 21}, {7, 14, 21, 0, 0, 0, 0, 0, 0, 0}, 3},
      {"row 2 of five deleted", {3.5f, 0, 10.1f, 14, 28}, {3.5f, 10.1f, 14, 28, 0, 0, 0, 0, 0, 0}, 4},
      {"144 MHz frees its row", {7, 144, 14}, {7, 14, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"exactly 1 and exactly 100 stay", {100, 1, 0.99f}, {1, 100, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"negative frees", {-7, 7}, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"typed into a free row after the used ones", {3.5f, 7, 0, 0, 1.8f}, {1.8f, 3.5f, 7, 0, 0, 0, 0, 0, 0, 0}, 3},
  };
  for (const auto& c : cases) {
    ProgramSettings s = withFrequencies(c.before);
    resortBands(s);
    EXPECT_EQ(frequencies(s), c.after) << c.label;
    EXPECT_EQ(s.bandCount, c.bandCount) << c.label;
  }
}

TEST(BandResort, WholeRowsMoveAndAFreedRowKeepsItsAntennaColumns) {
  ProgramSettings s = withFrequencies({3.5f, 0, 10.1f, 14, 28});
  // Row 2 is the deleted one. Its own polarisation makes it recognisable after the move, beside
  // the height tag 2.
  s.band(2).homePol = "Vert";
  resortBands(s);
  // 10.1 MHz came from row 3 with its antennas.
  EXPECT_EQ(s.band(2).frequency, 10.1f);
  EXPECT_EQ(s.band(2).homeHeight, 3.0f);
  EXPECT_EQ(s.band(2).dxGain, 30.0f);
  // The deleted row is last of the used-or-deleted rows, its antennas intact.
  EXPECT_EQ(s.band(5).frequency, 0.0f);
  EXPECT_EQ(s.band(5).homeHeight, 2.0f);
  EXPECT_EQ(s.band(5).homePol, "Vert");
}

TEST(BandResort, ExchangeOrderOfEqualFrequencies) {
  // The exchange sort is not stable: row 1's columns go to row 3 in the
  // one exchange that brings 7 MHz up, and the freed rows stay in that order.
  ProgramSettings s = withFrequencies({0, 0, 7, 0});
  // Traced: rows tagged 1, 2, 3, 4 become 3, 2, 1, 4. A stable sort would give 3, 1, 2, 4, and so
  // a different file on disk.
  resortBands(s);
  EXPECT_EQ(s.band(1).frequency, 7.0f);
  EXPECT_EQ(s.band(1).homeHeight, 3.0f);
  EXPECT_EQ(s.band(3).homeHeight, 1.0f);
  EXPECT_EQ(s.band(2).homeHeight, 2.0f);
  EXPECT_EQ(s.band(4).homeHeight, 4.0f);
}

TEST(Feet, TenFeetIsStoredInMetresAndShownAsTen) {
  const float metres = metresFromFeet(10.0f);
  // Exact equality holds only while the conversion is a plain single precision division by 3.28.
  EXPECT_EQ(metres, 10.0f / 3.28f);
  EXPECT_NEAR(metres, 3.048780f, 5e-7f);
  EXPECT_EQ(feetFromMetres(metres), 10.0f);
}

// Only the first character decides and blanks are not trimmed, so " h" gives Vert, as an empty
// answer does.
TEST(Polarisation, HOrLowerHGivesHorAndAnythingElseVert) {
  const struct {
    const char* answer;
    const char* pol;
  } cases[] = {{"h", "Hor"}, {"Horizontal", "Hor"}, {"V", "Vert"}, {"vertical", "Vert"},
               {"x", "Vert"}, {"", "Vert"},         {" h", "Vert"}};
  for (const auto& c : cases) EXPECT_EQ(polarisationFromAnswer(c.answer), c.pol) << '"' << c.answer << '"';
}

TEST(BandRowLine, ShowsHeightsInFeetInTheFixedColumns) {
  // The values follow the member order: frequency, then height, polarisation and gain for home,
  // then the same three for DX. The gain 2.15 shows as 2.2 because its single precision value lies
  // just above 2.15.
  BandEntry b{14.0f, metresFromFeet(10.0f), "Hor", 0.0f, metresFromFeet(33.0f), "Vert", 2.15f};
  EXPECT_EQ(bandRowLine(4, b),
            "  4    14.0                10.0  Hor      0.0              33.0  Vert     2.2");
  // A frequency too wide for its four places is shown whole behind a percent sign, which pushes
  // the later columns two places right.
  BandEntry freed{144.0f, 0.0f, "", 0.0f, 0.0f, "", 0.0f};
  EXPECT_EQ(bandRowLine(10, freed),
            " 10    %144.0                 0.0           0.0               0.0           0.0");
}

}  // namespace
}  // namespace quorix
