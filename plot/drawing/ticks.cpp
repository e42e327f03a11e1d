/*
 * Chooses round steps for an axis and lists the ticks and labels that fall within a range. Number
 * steps are 1, 2 or 5 times a power of ten; date steps come from a fixed list, and their ticks lie
 * on UT midnights.
 */
#include "plot/drawing/ticks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "plot/drawing/calendar.h"

namespace zorlog {

// Tries 1, 2 and 5 times the power of ten at or below `least`, then the next power: 0.03 gives
// 0.05, 7 gives 10. `least` must be positive for its logarithm.
double roundStepAtLeast(double least) {
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (;;) {
    for (double mantissa : {1.0, 2.0, 5.0}) {
      // A little room for the rounding of the logarithm and of the products.
      if (mantissa * power >= least * (1 - 1e-9)) return mantissa * power;
    }
    power *= 10;
  }
}

// Half as much again passes the present step but not the one after: 1 gives 2, 2 gives 5, 5 gives
// 10.
double nextRoundStep(double step) { return roundStepAtLeast(step * 1.5); }

int decimalsOf(double step) {
  if (step >= 1) return 0;
  // 0.05 needs 2 decimals. The 1e-9 keeps 0.01 from getting a third through rounding.
  return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

std::string numberLabel(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string label = text;
  // A value that rounds to zero loses its minus sign: "-0.00" becomes "0.00", while "-0.05" stays.
  if (label[0] == '-' && label.find_first_not_of("-0.") == std::string::npos) label.erase(0, 1);
  return label;
}

std::vector<double> multiplesWithin(double low, double high, double step) {
  std::vector<double> values;
  // Counted in whole steps, so that the values do not drift by adding.
  const double slack = step * 1e-9;
  for (double k = std::ceil((low - slack) / step); k * step <= high + slack; ++k)
    values.push_back(k * step);
  return values;
}

const std::vector<DateStep>& dateSteps() {
  static const std::vector<DateStep> steps = {
      {DateUnit::DAY, 1},    {DateUnit::DAY, 2},    {DateUnit::DAY, 5},    {DateUnit::DAY, 10},
      {DateUnit::DAY, 20},   {DateUnit::MONTH, 1},  {DateUnit::MONTH, 2},  {DateUnit::MONTH, 3},
      {DateUnit::MONTH, 6},  {DateUnit::YEAR, 1},   {DateUnit::YEAR, 2},   {DateUnit::YEAR, 5},
      {DateUnit::YEAR, 10},  {DateUnit::YEAR, 20},  {DateUnit::YEAR, 50},  {DateUnit::YEAR, 100},
  };
  return steps;
}

double shortestDays(DateStep step) {
  switch (step.unit) {
    case DateUnit::DAY: return step.count;
    // A lower bound on the days between ticks: 28 for February, 58 for two months, which have at
    // least 59.
    case DateUnit::MONTH: return step.count == 1 ? 28 : step.count * 30 - 2;
    case DateUnit::YEAR: return step.count * 365.0;
  }
  return step.count;
}

int labelLength(DateStep step) {
  switch (step.unit) {
    case DateUnit::DAY: return 10;
    case DateUnit::MONTH: return 7;
    case DateUnit::YEAR: return 4;
  }
  return 10;
}

namespace {

std::string labelOf(const CalendarDate& date, DateUnit unit) {
  const std::string text = dateText(date);
  switch (unit) {
    case DateUnit::DAY: return text;
    case DateUnit::MONTH: return text.substr(0, 7);
    case DateUnit::YEAR: return text.substr(0, 4);
  }
  return text;
}

}  // namespace

std::vector<DateTick> dateTicksWithin(double low, double high, DateStep step) {
  std::vector<DateTick> ticks;
  if (!(low <= high)) return ticks;
  const CalendarDate first = utDateOf(low);
  if (step.unit == DateUnit::DAY) {
    std::int64_t n = dayNumberOf(first);
    // Moves up to a multiple of the count, so ticks do not depend on where the range starts: by
    // fives, 2459288 becomes 2459290.
    n += ((step.count - n % step.count) % step.count);
    for (; static_cast<double>(n) - 0.5 <= high; n += step.count) {
      const double jd = static_cast<double>(n) - 0.5;
      if (jd >= low) ticks.push_back({jd, labelOf(dateOfDayNumber(n), step.unit)});
    }
    return ticks;
  }
  // Months counted from January of the year 0.
  std::int64_t months = static_cast<std::int64_t>(first.year) * 12 + (first.month - 1);
  const std::int64_t every = step.unit == DateUnit::MONTH ? step.count : 12 * step.count;
  // By quarters, March 2021 is month 24254 and moves to 24255, April.
  months += ((every - months % every) % every);
  for (;; months += every) {
    const CalendarDate date{static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, 1};
    const double jd = midnightOf(date);
    if (jd > high) break;
    if (jd >= low) ticks.push_back({jd, labelOf(date, step.unit)});
  }
  return ticks;
}

}  // namespace zorlog
