/*
 * Holds fixed sample positions, one table of water and one of land, for checking that sea and land
 * come out where they belong. The shipped-grid test turns each position into a grid column and
 * row, while the world map test reads the pixel colour there. The names serve only to identify a
 * position when a check fails.
 */
#pragma once
// Well-known places that are plainly sea or plainly land at one-degree
// resolution (east-positive longitude, latitude), away from coasts.
#include <array>

namespace quorix::test {

// Longitude comes before latitude here, the reverse of the order in which the tests fill a
// Location.
struct Place {
  const char* name;
  float lonEast;
  float lat;
};

// The size must match the list: a larger one compiles and pads the table with null names at 0, 0.
inline constexpr std::array<Place, 24> kSeaPlaces{{
    {"mid Atlantic", -30, 0},        {"central Pacific", -150, 0},  {"Indian Ocean", 75, -20},
    {"Southern Ocean", 0, -60},      {"North Pacific", -160, 40},   {"Arctic Ocean", 0, 85},
    {"Mediterranean", 18, 34},       {"Black Sea", 34, 43},         {"Caspian Sea", 51, 42},
    {"Baltic Sea", 18, 55.5f},          {"Red Sea", 39.5f, 19.5f},           {"Persian Gulf", 51, 27},
    {"Gulf of Mexico", -90, 25},     {"Hudson Bay", -85, 60},       {"Sea of Japan", 135, 40},
    {"North Sea", 3, 56},            {"Tasman Sea", 160, -38},      {"Bay of Bengal", 88, 15},
    {"South China Sea", 113, 12},    {"Coral Sea", 155, -15},       {"Caribbean", -75, 15},
    {"Gulf of Guinea", 3, 2},        {"Bering Sea", -178, 58},      {"Arabian Sea", 64, 15},
}};

inline constexpr std::array<Place, 30> kLandPlaces{{
    {"Sahara", 10, 23},          {"Siberia", 100, 62},         {"Amazon", -60, -5},
    {"central Australia", 134, -25}, {"Canadian prairie", -100, 55}, {"Greenland", -42, 72},
    {"Antarctica", 0, -80},      {"central India", 78, 22},    {"China", 105, 35},
    {"Brazilian highlands", -47, -15}, {"Congo", 24, -2},      {"Arabia", 45, 22},
    {"Iran", 55, 32},            {"Mongolia", 103, 46},        {"US Midwest", -95, 40},
    {"Mexico", -102, 23},        {"Argentina", -65, -35},      {"central Europe", 10, 50},
    {"Sweden", 15, 63},          {"Alaska", -150, 64},         {"Madagascar", 46.5f, -19},
    {"Borneo", 114, 1},          {"Kazakhstan", 68, 48},       {"Patagonia", -70, -45},
    {"Turkey", 35, 39},          {"Spain", -4, 40},            {"Ukraine", 32, 49},
    {"Egypt", 30, 26},           {"South Africa", 25, -29},    {"Ethiopia", 39, 9},
}};

}  // namespace quorix::test
