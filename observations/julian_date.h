// The Julian Date of an observation: days and the fraction of a day since noon UT of
// 1 January 4713 BC (Julian calendar), in double precision.
#pragma once

#include <cstdint>

namespace zorlog {

// The Julian Date of `utHours` UT on the Gregorian date year-month-day: month 1..12 and
// day 1..31 of a real date (the output line turns impossible dates into real ones first).
// Every year is counted in the Gregorian calendar, before its introduction in 1582 too.
// From March 1900 to February 2100, where the short formula
//   367 Y - INT(7 (Y + INT((M + 9) / 12)) / 4) + INT(275 M / 9) + D + UT / 24 + 1721013.5
// holds, the value is that formula's to the last bit; the short formula is a day off
// and more outside, as it counts every fourth year a leap year, 1900 and 2100 included.
double julianDate(float year, float month, float day, float utHours);

// The Julian Day Number (the Julian Date at noon) of a Gregorian date of the years 0 to
// 9999, in whole numbers: julianDate(year, month, day, 12) to the last bit, as its sums are
// of whole numbers there.
std::int64_t julianDayNumber(int year, int month, int day);

}  // namespace zorlog
