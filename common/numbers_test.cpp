/*
 * Checks the number, date and time conversions against exact expected results. The larger tests
 * fill a vector of small case structs and loop over it with EXPECT_EQ, which does not stop at a
 * failure, so one run reports every failing row. Floats are compared without a tolerance, because
 * each conversion has one defined result. The first test covers the cut digits that the rounding
 * of the number texts starts from, so a failure there can explain failures in the NumberToText
 * tests.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zorlog {

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of DecimalDigits and not move into the unnamed one below. A failed comparison then prints a
// value such as "+0.12E4".
void PrintTo(const DecimalDigits& d, std::ostream* out) {
  *out << (d.negative ? "-" : "+") << "0." << d.digits << "E" << d.pointPosition;
}

namespace {

TEST(StoredDigits, CutsTheExactExpansionAfterEighteenDigits) {
  // A float 5.555 is stored as 5.554999828338623046875: the 18th digit is cut, not
  // rounded (rounding would end in ...305).
  EXPECT_EQ(storedDigits(static_cast<double>(5.555f)),
            (DecimalDigits{false, "555499982833862304", 1}));
  // 1e20 as a float is 100000002004087734272; the digits past the 18th are dropped.
  EXPECT_EQ(storedDigits(static_cast<double>(1e20f)),
            (DecimalDigits{false, "100000002004087734", 21}));
  // The stored value is .02500000000000000138..., so the 18 kept digits end in 13, and the one
  // zero after the point gives position -1.
  EXPECT_EQ(storedDigits(-0.025), (DecimalDigits{true, "250000000000000013", -1}));
  EXPECT_EQ(storedDigits(0.0), DecimalDigits{});
  EXPECT_EQ(storedDigits(-0.0), DecimalDigits{});
  // Trailing zeros leave the digits but still count in the position: 1200 is .12 x 10^4.
  EXPECT_EQ(storedDigits(std::int64_t{-1200}), (DecimalDigits{true, "12", 4}));
  // The 18 kept digits of 9223372036854775808 end in 0, which is trimmed to leave 17, while the
  // position still counts all 19.
  EXPECT_EQ(storedDigits(std::numeric_limits<std::int64_t>::min()),
            (DecimalDigits{true, "92233720368547758", 19}));
}

struct FloatText {
  float value;
  const char* text;
};

// Several rows sit on either side of the switch to the exponent form: 1234567 has its point at 7
// and stays plain, 1e7 has it at 8; .0000001 needs 7 places, 1.5e-7 needs 8.
TEST(NumberToText, SingleHasSevenSignificantDigits) {
  const std::vector<FloatText> cases = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {5.0f, " 5"},
      {12.5f, " 12.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {-0.25f, "-.25"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {0.1f, " .1"},  // stored as .100000001490116...
      {9.99f, " 9.99"},
      {5.555f, " 5.555"},
      {2000.0f, " 2000"},
      {-17.0f, "-17"},
      {2451548.5f, " 2451549"},  // a half rounds up in magnitude
      {-2451548.5f, "-2451549"},
      {1234567.0f, " 1234567"},
      {999999.96875f, " 1000000"},  // rounding carries into a new digit
      {0.001f, " .001"},
      {1e-7f, " .0000001"},
      // Beyond seven digit places the exponent form takes over.
      {1e7f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {1.5e-7f, " 1.5E-07"},
      {-2.5e-20f, "-2.5E-20"},
      {3.4e38f, " 3.4E+38"},
      {std::numeric_limits<float>::infinity(), " INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), " NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

struct DoubleText {
  double value;
  const char* text;
};

// With fifteen places the switch moves: 123456789012345 just fits and stays plain, while 1e15
// would need 16 places.
TEST(NumberToText, DoubleHasFifteenSignificantDigits) {
  const std::vector<DoubleText> cases = {
      {2451548.5, " 2451548.5"},
      {2451834.04167, " 2451834.04167"},
      {0.1, " .1"},
      {1.0 / 3.0, " .333333333333333"},
      {-0.0625, "-.0625"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {-1e-20, "-1E-20"},
      {1e300, " 1E+300"},
      // Stored as 2451548.49999910499900579...: the cut 18 digits end in 499 and round
      // down; rounding the 18th digit first would give ...911.
      {2451548.499999105, " 2451548.4999991"},
  };
  for (const auto& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

TEST(NumberToText, WholeNumbersHaveFifteenSignificantDigits) {
  EXPECT_EQ(numberToText(0), " 0");
  EXPECT_EQ(numberToText(53), " 53");
  EXPECT_EQ(numberToText(-7), "-7");
  // A checkpoint number beyond the 24 bits of a float keeps all its digits.
  EXPECT_EQ(numberToText(std::int32_t{123456789}), " 123456789");
  EXPECT_EQ(numberToText(std::numeric_limits<std::int32_t>::max()), " 2147483647");
  // The kept digits 123456789012345678 are rounded to 15, where the dropped 6 turns the final 345
  // into 346. The point at 19 is beyond 15 places, so the exponent is 18.
  EXPECT_EQ(numberToText(std::int64_t{1234567890123456789}), " 1.23456789012346E+18");
  EXPECT_EQ(numberToText(std::numeric_limits<std::int64_t>::min()), "-9.22337203685478E+18");
}

TEST(NumberWithSpace, AddsOneBlankAfterTheGeneralForm) {
  EXPECT_EQ(numberWithSpace(53), " 53 ");
  EXPECT_EQ(numberWithSpace(-0.5f), "-.5 ");
  EXPECT_EQ(numberWithSpace(2451548.5), " 2451548.5 ");
  EXPECT_EQ(numberWithSpace(std::int64_t{27}), " 27 ");
  // The error-log line of error 53 at checkpoint 27: 34 characters before the line end.
  const DateTime t{2000, 10, 15, 21, 3, 44, 0};
  // The widths are 10 + 3 + 8 + 3 + 4 + 2 + 4 = 34, as each number brings its own blank in front
  // and behind.
  const std::string line = dateText(t) + "   " + timeText(t) + "   " + numberWithSpace(53) +
                           "  " + numberWithSpace(27);
  EXPECT_EQ(line, "10-15-2000   21:03:44    53    27 ");
  EXPECT_EQ(line.size(), 34u);
}

struct ReadCase {
  const char* text;
  float value;
};

TEST(TextToNumber, ReadsTheNumberAtTheStart) {
  const float largest = std::numeric_limits<float>::max();
  // Both the expected literals and the parsed values are the nearest floats to their decimals, so
  // exact equality also holds for rows such as 0.1 and 2e-2.
  const std::vector<ReadCase> cases = {
      {"  12.5abc", 12.5f},
      {"abc", 0.0f},
      {"", 0.0f},
      {" \t\n 7", 7.0f},
      {"\r5", 0.0f},  // only blanks, tabs and line feeds are skipped
      {"-3.25", -3.25f},
      {"+4", 4.0f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {"00012", 12.0f},
      {"0.1", 0.1f},
      {"9.5  ", 9.5f},  // a magnitude text with its padding
      {"1.2.3", 1.2f},
      {"12 34", 12.0f},
      {"2000 01 15", 2000.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"- 5", 0.0f},
      {"1.5E3", 1500.0f},
      {"2e-2", 0.02f},
      {"-4E+1x", -40.0f},
      {"5E", 5.0f},
      {"5E+", 5.0f},
      {"5Ex", 5.0f},
      {"1e39", largest},
      {"-1e39", -largest},
      {"1e100000000000", largest},
      {"1e-50", 0.0f},
      {"0e999", 0.0f},
      {"000.000e5", 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, ReadsBackTheGeneralForm) {
  // A float can need nine significant digits to be read back exactly, so the values here have at
  // most the seven that numberToText shows. The blank it puts before a non-negative number is
  // skipped on reading.
  for (float x : {0.0f, 5.0f, -0.25f, 12.5f, 2451549.0f, 1.234568e7f, 1.5e-7f, -2.5e-20f}) {
    EXPECT_EQ(textToNumber(numberToText(x)), x) << x;
  }
}

struct IntegerCase {
  float value;
  std::int16_t result;
};

TEST(IsPlainDecimal, TakesDigitsWithOnePointAtMost) {
  for (const char* text : {"9", "8.5", "10.25", ".875", "12.", "0"}) EXPECT_TRUE(isPlainDecimal(text)) << text;
  for (const char* text : {"", ".", "8.8.6", " 8.5", "8.5 ", "-1", "+1", "1e3", "2x30", "21:3", "9,5"})
    EXPECT_FALSE(isPlainDecimal(text)) << '"' << text << '"';
}

TEST(ToInteger, RoundsHalfToEvenAndStaysInRange) {
  // 1.5 and 2.5 both give 2, which tells half-to-even from rounding halves up. 32767.5 and
  // -32768.5 would round out of the 16-bit range if the limits were not applied first.
  const std::vector<IntegerCase> cases = {
      {0.5f, 0},
      {1.5f, 2},
      {-1.5f, -2},
      {2.5f, 2},
      {3.5f, 4},
      {-2.5f, -2},
      {-0.5f, 0},
      {2.4999f, 2},
      {2.5001f, 3},
      {-7.6f, -8},
      {7.0f, 7},
      {32767.0f, 32767},
      {-32768.0f, -32768},
      // Out of range: the nearest end of the 16-bit range.
      {32767.5f, 32767},
      {40000.0f, 32767},
      {1e30f, 32767},
      {-32768.5f, -32768},
      {-40000.0f, -32768},
      {std::numeric_limits<float>::infinity(), 32767},
      {-std::numeric_limits<float>::infinity(), -32768},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(toInteger(c.value), c.result) << c.value;
}

// Negative fractions tell floor from truncation: -0.3 gives -1, where a cast would give 0. The
// unsuffixed literals select the double overload.
TEST(FloorOf, GoesDownToTheWholeNumberBelow) {
  EXPECT_EQ(floorOf(-2.5f), -3.0f);
  EXPECT_EQ(floorOf(2.5f), 2.0f);
  EXPECT_EQ(floorOf(-3.0f), -3.0f);
  EXPECT_EQ(floorOf(-0.3f), -1.0f);
  EXPECT_EQ(floorOf(0.3f), 0.0f);
  EXPECT_EQ(floorOf(2451548.9), 2451548.0);
  EXPECT_EQ(floorOf(-2451548.1), -2451549.0);
}

TEST(DateText, MonthDayYearWithLeadingZeros) {
  EXPECT_EQ(dateText({2000, 10, 15, 0, 0, 0, 0}), "10-15-2000");
  // A time just before midnight leaves the date alone, since dateText does not round. The
  // initializer gives the year first, the text the month.
  EXPECT_EQ(dateText({1999, 1, 5, 23, 59, 59, 99}), "01-05-1999");
}

struct TimeCase {
  DateTime time;
  const char* text;
};

TEST(TimeText, RoundsToTheNearestSecond) {
  // Hundredths of 49 and 50 sit on either side of the rounding limit. At 50, 13:00:59 carries into
  // the minutes and 23:59:59 wraps to midnight.
  const std::vector<TimeCase> cases = {
      {{2000, 10, 15, 21, 3, 44, 0}, "21:03:44"},
      {{2000, 10, 15, 0, 0, 0, 0}, "00:00:00"},
      {{2000, 10, 15, 9, 5, 7, 49}, "09:05:07"},
      {{2000, 10, 15, 9, 5, 7, 50}, "09:05:08"},
      {{2000, 10, 15, 13, 0, 59, 50}, "13:01:00"},
      {{2000, 10, 15, 12, 59, 59, 99}, "13:00:00"},
      {{2000, 10, 15, 23, 59, 59, 49}, "23:59:59"},
      {{2000, 10, 15, 23, 59, 59, 50}, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(timeText(c.time), c.text) << c.text;
}

}  // namespace
}  // namespace zorlog
