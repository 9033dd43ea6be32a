#pragma once
// The greyline: the hours of a day when the sun stands within 6 degrees of
// the horizon at a place, from the usual closed-form solar position
// (declination and equation of time from the day of the year).  Pure.
#include <vector>

#include "reports/chart_day.hpp"

namespace quorix {

// The sun's elevation in degrees at (lat, lon east-positive) at UTC hour
// utc of the given day (a year of 365 days).
double solarElevation(int month, double day, double utc, double lat, double lonEast);

// The UTC spans of 0..24 with the sun between -6 and +6 degrees.
std::vector<HourSpan> greylineHours(int month, double day, double lat, double lonEast);

}  // namespace quorix
