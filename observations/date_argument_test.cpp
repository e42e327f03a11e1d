#include "observations/date_argument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace zorlog {
namespace {

// --from and --to of the tools: a Julian Date, or a UT date (0 h UT) with or without the
// fraction of the day; the bound meets the Julian Date an output line writes.
TEST(JulianDateArgument, TakesJulianDatesAndUtDatesAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<double> julianDate;
  };
  const Case cases[] = {
      {"2459288.5", 2459288.5},
      {"2459288", 2459288.0},
      {"-3", -3.0},
      {"2021-03-15", 2459288.5},
      {"2000-01-01", 2451544.5},
      {"2000-02-29", 2451603.5},  // a leap day
      {"2100-03-01", 2488128.5},  // after 2100's February, which has no 29th
      {"1582-10-04", 2299149.5},  // Gregorian before its introduction too
      {"2000-01-01.875", 2451545.375},
      {"2000-01-01.5", 2451545.0},
      {"2021-03-15.000", 2459288.5},
      {"2000-01-15.990", 2451559.49},
      // Malformed: none.
      {"", std::nullopt},
      {"soon", std::nullopt},
      {"2459288.5x", std::nullopt},
      {" 1", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e999", std::nullopt},
      {"2021-3-15", std::nullopt},
      {"21-03-15", std::nullopt},
      {"2021/03/15", std::nullopt},
      {"2021-13-01", std::nullopt},
      {"2021-00-10", std::nullopt},
      {"2021-02-29", std::nullopt},
      {"2100-02-29", std::nullopt},
      {"2021-04-31", std::nullopt},
      {"2021-04-00", std::nullopt},
      {"2021-03-15.", std::nullopt},
      {"2021-03-15.8x", std::nullopt},
      {"2021-03-15.-5", std::nullopt},
      {"2021-03-15 ", std::nullopt},
      {" 2021-03-15", std::nullopt},
      {"2021-03-15T12", std::nullopt},
      {"2021-03-15.1234567890", std::nullopt},  // more digits than a day needs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.text + "]");
    EXPECT_EQ(julianDateArgument(c.text), c.julianDate);
  }
}

// A date with its fraction gives, to the bit, what the Julian Date text of the same moment
// reads as, for every fraction the output line writes: a --to at a line's moment keeps the
// line.
TEST(JulianDateArgument, ADateWithItsFractionIsTheLinesOwnJulianDate) {
  for (int thousandths = 0; thousandths < 1000; ++thousandths) {
    char date[32], julian[32];
    std::snprintf(date, sizeof date, "2021-03-15.%03d", thousandths);
    // 0 h UT of 15 March 2021 is JD 2459288.5.
    const int whole = thousandths < 500 ? 2459288 : 2459289;
    std::snprintf(julian, sizeof julian, "%d.%03d", whole, (thousandths + 500) % 1000);
    SCOPED_TRACE(date);
    EXPECT_EQ(julianDateArgument(date), std::stod(julian));
  }
}

}  // namespace
}  // namespace zorlog
