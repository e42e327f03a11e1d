/*
 * Checks the calendar conversions in both directions against ERFA, then the change of date at
 * midnight UT and the text form of a date.
 */
#include "plot/drawing/calendar.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace zorlog {
namespace {

// ERFA, the astronomers' reference library, is the judge of every date from 1600 to 2400.
TEST(Calendar, DatesAndDayNumbersAgreeWithErfa) {
  const std::int64_t first = 2305448;  // 1600-01-01
  const std::int64_t last = 2597641;   // 2400-01-01
  for (std::int64_t n = first; n <= last; n += 7) {
    int year, month, day;
    double fraction;
    // A whole Julian Date falls at noon, so the date ERFA gives is the one its day number stands
    // for, half a day from either midnight.
    ASSERT_EQ(eraJd2cal(static_cast<double>(n), 0.0, &year, &month, &day, &fraction), 0);
    const CalendarDate date = dateOfDayNumber(n);
    ASSERT_EQ(date.year, year) << n;
    ASSERT_EQ(date.month, month) << n;
    ASSERT_EQ(date.day, day) << n;
    double mjd0, mjd;
    ASSERT_EQ(eraCal2jd(year, month, day, &mjd0, &mjd), 0);
    // ERFA's two parts add up to the midnight that begins the date, so half a day more gives the
    // day number: 2451544.5 becomes 2451545 for 2000-01-01.
    ASSERT_EQ(dayNumberOf(date), static_cast<std::int64_t>(mjd0 + mjd + 0.5)) << n;
  }
}

TEST(Calendar, ADateRunsFromMidnightToMidnight) {
  EXPECT_EQ(dateText(utDateOf(2451544.5)), "2000-01-01");     // its first moment
  EXPECT_EQ(dateText(utDateOf(2451545.375)), "2000-01-01");   // 21:00 UT
  EXPECT_EQ(dateText(utDateOf(2451545.4999)), "2000-01-01");
  EXPECT_EQ(dateText(utDateOf(2451545.5)), "2000-01-02");
  EXPECT_EQ(dateText(utDateOf(2451603.583)), "2000-02-29");   // a leap day
  EXPECT_DOUBLE_EQ(midnightOf({2021, 3, 14}), 2459287.5);
  EXPECT_EQ(dateText({812, 3, 4}), "0812-03-04");
}

}  // namespace
}  // namespace zorlog
