#include "observations/julian_date.h"

#include "common/numbers.h"

namespace zorlog {

namespace {
// The Julian day number of 1 March of year 0 minus that of the short formula's day 0.
constexpr double SHORT_FORMULA_EPOCH = 1721014;
constexpr double MIDNIGHT_BEFORE_EPOCH = 1721013.5;
}  // namespace

double julianDate(float year, float month, float day, float utHours) {
  // The year is counted from March, so that a leap day ends it; years from 4801 BC, so
  // that every quotient is taken of a positive number.
  const double beforeMarch = floorOf((14 - static_cast<double>(month)) / 12);
  const double y = static_cast<double>(year) + 4800 - beforeMarch;
  const double m = static_cast<double>(month) + 12 * beforeMarch - 3;
  const double dayNumber = static_cast<double>(day) + floorOf((153 * m + 2) / 5) + 365 * y + floorOf(y / 4) -
                           floorOf(y / 100) + floorOf(y / 400) - 32045;
  // Summed in the short formula's order: whole days, the UT, then the epoch, so that both
  // give the same bits wherever both hold.
  const double days = dayNumber - SHORT_FORMULA_EPOCH;
  return days + static_cast<double>(utHours) / 24 + MIDNIGHT_BEFORE_EPOCH;
}

std::int64_t julianDayNumber(int year, int month, int day) {
  // julianDate's steps, each quotient of a positive number.
  const std::int64_t beforeMarch = (14 - month) / 12;
  const std::int64_t y = std::int64_t{year} + 4800 - beforeMarch;
  const std::int64_t m = month + 12 * beforeMarch - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

}  // namespace zorlog
