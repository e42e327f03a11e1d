// Calendar dates of Julian Dates, for the dates under the time axis. Every date is in the
// Gregorian calendar.
#pragma once

#include <cstdint>
#include <string>

namespace zorlog {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// The Julian Day Number of a date: the Julian Date of its noon UT.
std::int64_t dayNumberOf(const CalendarDate& date);
CalendarDate dateOfDayNumber(std::int64_t dayNumber);

// The UT date at the moment `julianDate` (a date runs from its midnight, half a Julian day
// before its noon).
CalendarDate utDateOf(double julianDate);
// The Julian Date of the midnight UT that begins `date`.
double midnightOf(const CalendarDate& date);

// "2021-03-14"
std::string dateText(const CalendarDate& date);

}  // namespace zorlog
