// Tick values of the axes: round numbers for the Julian Date and the magnitude, whole
// days, months or years for the calendar dates.
#pragma once

#include <string>
#include <vector>

namespace zorlog {

// The smallest round step (1, 2 or 5 times a power of ten) that is at least `least` (> 0).
double roundStepAtLeast(double least);
// The round step after `step`: 1 -> 2 -> 5 -> 10.
double nextRoundStep(double step);
// The decimals that the multiples of a round step need: 0 for 1 and more, 1 for 0.5 to
// 0.1, 2 for 0.05 to 0.01, ...
int decimalsOf(double step);
// `value` with `decimals` decimals ("8.5", "2459300"); never "-0".
std::string numberLabel(double value, int decimals);
// Every multiple of `step` from `low` to `high`, both included.
std::vector<double> multiplesWithin(double low, double high, double step);

enum class DateUnit { DAY, MONTH, YEAR };

struct DateStep {
  DateUnit unit;
  int count;
};

// The steps between calendar ticks, shortest first: 1, 2, 5, 10 and 20 days (regularly,
// by day number), 1, 2, 3 and 6 months (from the first of a month), 1, 2, 5, 10, 20, 50 and
// 100 years (from 1 January).
const std::vector<DateStep>& dateSteps();
// The fewest days between two ticks of `step`.
double shortestDays(DateStep step);
// The characters of a label of `step`: "2021-03-14", "2021-03" or "2021".
int labelLength(DateStep step);

struct DateTick {
  double julianDate;  // the midnight UT that begins the date
  std::string label;
};

// The ticks of `step` from Julian Date `low` to `high`, both included.
std::vector<DateTick> dateTicksWithin(double low, double high, DateStep step);

}  // namespace zorlog
