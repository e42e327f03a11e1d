#include "plot/drawing/calendar.h"

#include <cmath>
#include <cstdio>

namespace zorlog {

namespace {

// Division rounding towards minus infinity, so that dates before the epoch of the formulas
// come out right too.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// Counted in years that begin on 1 March, so that the leap day is the last day of a year.
std::int64_t dayNumberOf(const CalendarDate& date) {
  const std::int64_t y = date.month <= 2 ? date.year - 1 : date.year;
  const std::int64_t m = date.month <= 2 ? date.month + 9 : date.month - 3;
  const std::int64_t era = floorDivide(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * m + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Day 0 of era 0 is 1 March of the year 0, Julian Day Number 1721120.
  return era * 146097 + dayOfEra + 1721120;
}

CalendarDate dateOfDayNumber(std::int64_t dayNumber) {
  const std::int64_t days = dayNumber - 1721120;
  const std::int64_t era = floorDivide(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t m = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
  date.month = static_cast<int>(m < 10 ? m + 3 : m - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

CalendarDate utDateOf(double julianDate) {
  return dateOfDayNumber(static_cast<std::int64_t>(std::floor(julianDate + 0.5)));
}

double midnightOf(const CalendarDate& date) {
  return static_cast<double>(dayNumberOf(date)) - 0.5;
}

std::string dateText(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace zorlog
