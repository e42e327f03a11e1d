// The Julian Date and the UT date of the output line against ERFA, the astronomers'
// reference library, for every day of two centuries and sample days of five.
#include "observations/julian_date.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "observations/output_line.h"

namespace zorlog {
namespace {

struct CalendarDay {
  int year, month, day;
};

// ERFA's calendar date of the day beginning at the Julian Date `midnight` (x.5).
CalendarDay dayAt(double midnight) {
  CalendarDay d{};
  double fraction = 0;
  EXPECT_EQ(eraJd2cal(midnight, 0, &d.year, &d.month, &d.day, &fraction), 0);
  return d;
}

double midnightOf(const CalendarDay& d) {
  double base = 0, modified = 0;
  EXPECT_EQ(eraCal2jd(d.year, d.month, d.day, &base, &modified), 0);
  return base + modified;
}

// The formula the program's Julian Date replaces; it holds from March 1900 to February
// 2100 only.
double shortFormula(const CalendarDay& d, float ut) {
  const double y = d.year, m = d.month;
  return 367 * y - std::floor(7 * (y + std::floor((m + 9) / 12)) / 4) + std::floor(275 * m / 9) + d.day +
         static_cast<double>(ut) / 24 + 1721013.5;
}

bool isBefore(const CalendarDay& a, const CalendarDay& b) {
  return a.year != b.year ? a.year < b.year : a.month != b.month ? a.month < b.month : a.day < b.day;
}

const CalendarDay SHORT_FORMULA_FIRST{1900, 3, 1};
const CalendarDay SHORT_FORMULA_LAST{2100, 2, 28};

// UT values of the night and of the next morning, none of them close to a rounding of the
// three decimals.
const float UT_VALUES[] = {0.0f, 3.5f, 11.0f, 12.0f, 17.25f, 21.0f, 23.75f, 24.0f};

struct Comparison {
  int failures = 0;
  int compared = 0;

  // Typed date `typed` at `ut`: the columns of the output line against ERFA, and the
  // Julian Date against the short formula where it holds.
  void check(const CalendarDay& typed, float ut) {
    ++compared;
    std::string line(OUTPUT_LINE_WIDTH, ' ');
    const ObservationDate date = writeDateColumns(line, static_cast<float>(typed.year),
                                                  static_cast<float>(typed.month), static_cast<float>(typed.day), ut);
    // Before 12 h UT, and at 24 h, the observation lies in the next day.
    const bool nextDay = ut < 12 || ut == 24;
    const float utOfDay = ut == 24 ? 0 : ut;
    const double typedMidnight = midnightOf(typed);
    const CalendarDay utDate = nextDay ? dayAt(typedMidnight + 1) : typed;
    const double expectedJd = midnightOf(utDate) + static_cast<double>(utOfDay) / 24;
    double fraction = 0;
    CalendarDay back{};
    eraJd2cal(expectedJd, 0, &back.year, &back.month, &back.day, &fraction);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.3f", expectedJd);
    char columns[64];
    std::snprintf(columns, sizeof columns, " %04d-%02d-%02d%s", back.year, back.month, back.day,
                  std::to_string(std::lround(fraction * 1000) + 1000).replace(0, 1, ".").c_str());
    bool same = line.substr(10, 11) == expected && line.substr(33, 15) == columns;
    if (!isBefore(utDate, SHORT_FORMULA_FIRST) && !isBefore(SHORT_FORMULA_LAST, utDate)) {
      same = same && date.julianDate == shortFormula(utDate, utOfDay);
    }
    if (!same && ++failures <= 10) {
      ADD_FAILURE() << typed.year << "-" << typed.month << "-" << typed.day << " at " << ut << " h: columns 11-48 \""
                    << line.substr(10, 38) << "\", ERFA " << expected << " and \"" << columns << "\"";
    }
  }
};

TEST(JulianDate, AgreesWithErfaOnEveryDayFrom1900To2100) {
  Comparison comparison;
  const double last = midnightOf(SHORT_FORMULA_LAST);
  for (double midnight = midnightOf(SHORT_FORMULA_FIRST); midnight <= last; midnight += 1) {
    const CalendarDay day = dayAt(midnight);
    for (float ut : UT_VALUES) comparison.check(day, ut);
  }
  EXPECT_EQ(comparison.failures, 0);
  EXPECT_EQ(comparison.compared, 73049 * 8);
}

TEST(JulianDate, AgreesWithErfaOnSampleDaysFrom1900To2400) {
  Comparison comparison;
  const double last = midnightOf({2400, 12, 31});
  // Every fifth day, which walks through every day of the month and of the week ...
  for (double midnight = midnightOf({1900, 1, 1}); midnight <= last; midnight += 5) {
    for (float ut : UT_VALUES) comparison.check(dayAt(midnight), ut);
  }
  // ... and the days around the end of February and of the year, every year.
  for (int year = 1900; year <= 2400; ++year) {
    for (const CalendarDay day : {CalendarDay{year, 2, 28}, CalendarDay{year, 3, 1}, CalendarDay{year, 12, 31},
                                  CalendarDay{year, 1, 1}}) {
      for (float ut : UT_VALUES) comparison.check(day, ut);
    }
    if ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) {
      for (float ut : UT_VALUES) comparison.check({year, 2, 29}, ut);
    }
  }
  EXPECT_EQ(comparison.failures, 0);
}

TEST(JulianDate, TheShortFormulaIsADayOffOutsideItsCenturies) {
  // Where the program's value differs from the short formula, ERFA sides with the program.
  for (const CalendarDay day : {CalendarDay{1900, 1, 1}, CalendarDay{1900, 2, 28}, CalendarDay{2100, 3, 1},
                                CalendarDay{2400, 12, 31}}) {
    const double program = julianDate(static_cast<float>(day.year), static_cast<float>(day.month),
                                      static_cast<float>(day.day), 0);
    EXPECT_EQ(program, midnightOf(day)) << day.year << "-" << day.month << "-" << day.day;
    EXPECT_NE(program, shortFormula(day, 0)) << day.year << "-" << day.month << "-" << day.day;
  }
}

// The output line's reader finds each date's day number in whole numbers: the same, to the
// last bit, as the Julian Date at noon, on every day of the years the line can hold.
TEST(JulianDayNumber, IsTheJulianDateAtNoonOnEveryDayOfTheYears0To9999) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int differing = 0;
  for (int year = 0; year <= 9999; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DAYS[month - 1] + (month == 2 && leap ? 1 : 0); ++day) {
        const double noon = julianDate(static_cast<float>(year), static_cast<float>(month),
                                       static_cast<float>(day), 12.0f);
        if (static_cast<double>(julianDayNumber(year, month, day)) != noon && ++differing <= 5)
          ADD_FAILURE() << year << "-" << month << "-" << day << ": " << julianDayNumber(year, month, day)
                        << " against " << noon;
      }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zorlog
