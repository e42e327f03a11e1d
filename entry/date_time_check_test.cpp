#include "entry/date_time_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zorlog {
namespace {

TEST(CheckDate, TakesYearMonthAndDayFromTheirColumns) {
  struct Case {
    std::string text;
    bool accepted;
    float year, month, day;
  };
  const Case cases[] = {
      {"2000 01 05", true, 2000, 1, 5},
      {"2000-01-05", true, 2000, 1, 5},    // the separators are not looked at
      {"2000x01y05", true, 2000, 1, 5},
      {"2000 02 31", false, 2000, 2, 31},  // beyond its month: refused, the numbers derived
      {"2000 04 31", false, 2000, 4, 31},
      {"1900 01 01", true, 1900, 1, 1},    // the first year that passes
      {"9999 12 31", true, 9999, 12, 31},  // no upper bound
      {"2000 12 5", true, 2000, 12, 5},    // nine characters are enough
      {"2000 01 05 and more", true, 2000, 1, 5},
      {" 2000 01 05", false, 200, 0, 0},   // a leading blank shifts every column
      {"2000-1-5", false, 2000, 1, 0},     // eight characters
      {"1899 12 31", false, 1899, 12, 31},
      {"2000 13 01", false, 2000, 13, 1},
      {"2000 00 10", false, 2000, 0, 10},
      {"2000 01 00", false, 2000, 1, 0},
      {"2000 01 32", false, 2000, 1, 32},
      {"20x0 01 05", false, 20, 1, 5},
      {"abcd 01 05", false, 0, 1, 5},      // letters read as 0
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    const DateCheck check = checkDate(c.text);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.year, c.year);
    EXPECT_EQ(check.month, c.month);
    EXPECT_EQ(check.day, c.day);
  }
}

// The last day of every month, the day after it, and February 29 around the leap-year rule:
// a day beyond its month would give the Julian Date of a day of the next month.
TEST(CheckDate, RefusesADayBeyondTheEndOfItsMonth) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"2021 01 31", true},  {"2021 01 32", false}, {"2021 02 28", true},  {"2021 02 29", false},
      {"2021 02 30", false}, {"2021 02 31", false}, {"2021 03 31", true},  {"2021 04 30", true},
      {"2021 04 31", false}, {"2021 05 31", true},  {"2021 06 30", true},  {"2021 06 31", false},
      {"2021 07 31", true},  {"2021 08 31", true},  {"2021 09 30", true},  {"2021 09 31", false},
      {"2021 10 31", true},  {"2021 11 30", true},  {"2021 11 31", false}, {"2021 12 31", true},
      {"2000 02 29", true},  {"2000 02 30", false},  // divisible by 400: a leap year
      {"2024 02 29", true},  {"2024 02 30", false},  // divisible by 4
      {"1900 02 29", false}, {"1900 02 28", true},   // a century not divisible by 400
      {"2100 02 29", false}, {"2100 02 28", true},
      {"2023 02 29", false}, {"1904 02 29", true},
      {"2000-04-31", false},                         // whatever the separators
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(checkDate(c.text).accepted, c.accepted);
  }
}

TEST(CheckTime, ReadsHoursAndMinutesOrAFractionOfTheDay) {
  struct Case {
    std::string text;
    bool accepted;
    float hours;
  };
  const Case cases[] = {
      {"2130", true, 21.5f},
      {"0030", true, 0.5f},
      {".875", true, 21},
      {"0.5", true, 12},
      {"2400", true, 24},                // 24 hours exactly passes
      {"2460", false, 25},
      {"1260", true, 13},                // 60 minutes, not 59, is the largest
      {"1261", false, 12 + 61.0f / 60},
      {"21.3", true, 21 + 0.3f / 60},   // characters 3-4 are the point and the 3
      {"5", true, 5},
      {"1", true, 1},                    // 1 is hours, not a whole day
      {"530", false, 53},
      {"", false, 0},
      {" 530", true, 5.5f},             // blanks pass: characters 1-2 are " 5"
      {"21 3", true, 21 + 3.0f / 60},
      {"0", true, 0},
      {"-5", false, -120},               // below 1: a fraction of the day, and negative
      {"0061", false, 61.0f / 60},       // value 61 is above 1, so the minutes count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    const TimeCheck check = checkTime(c.text);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_FLOAT_EQ(check.hours, c.hours);
  }
}

// Texts that are no time: they would read as some other time (0, 1, 2.5 or 21 hours).
TEST(CheckTime, RefusesATextThatIsNotATime) {
  for (const char* text : {"xyz", "abcd", "+1", "2x30", "21:3", "21,3", "1.2.", "..5", " ", "    ", ".", "-5", "21h"}) {
    SCOPED_TRACE('"' + std::string(text) + '"');
    EXPECT_FALSE(checkTime(text).accepted);
  }
}

}  // namespace
}  // namespace zorlog
