/*
 * Checks the redating of stored lines in two ways. A table of written-out lines fixes the exact
 * columns for chosen nights, times and observers. A sweep then compares the redated line with what
 * buildOutputLine gives for the new night, so that the two ways of dating an observation cannot
 * drift apart unnoticed. The two-digit number text is tested on its own.
 */
#include "entry/header_rewrite.h"

#include <gtest/gtest.h>

#include <string>

#include "observations/output_line.h"

namespace zorlog {
namespace {

struct Case {
  const char* what;
  std::string line;  // as stored under the old night
  // Handed over beside the line, not read from it: 21.0 goes with the fraction .875 in the line,
  // as 21 / 24 = 0.875.
  float ut;
  float year, month, day;  // the new night
  std::string observer;
  std::string expected;
};

// In the first case 2000-01-05 begins at Julian Date 2451548.5, and 21 h adds .875, giving
// 2451549.375. At 3 h the same night is already on January 6, so the date moves on by one and the
// result is 2451549.625.
TEST(RedatedNightLine, TheNewNightAndObserverInTheirColumns) {
  const Case cases[] = {
      {"21.0 h moved from 2000 01 04 to 2000 01 05",
       "SS Cyg    2451548.375   8.80      2000-01-04.875      KRA       A3V5B", 21.0f, 2000, 1, 5, "KRA",
       "SS Cyg    2451549.375   8.80      2000-01-05.875      KRA       A3V5B"},
      {"3.0 h belongs to the day after the night",
       "SS Cyg    2451548.625   8.80      2000-01-05.125      KRA       A3V5B", 3.0f, 2000, 1, 5, "KRA",
       "SS Cyg    2451549.625   8.80      2000-01-06.125      KRA       A3V5B"},
      {"a star of ten characters stays whole", "V1500 Cygn2451548.375   8.80      2000-01-04.875      KRA       A3V5B",
       21.0f, 2000, 1, 5, "KRA", "V1500 Cygn2451549.375   8.80      2000-01-05.875      KRA       A3V5B"},
      {"a shorter observer leaves nothing of the longer one",
       "SS Cyg    2451548.375   8.80      2000-01-04.875      KRA       A3V5B", 21.0f, 2000, 1, 4, "PA",
       "SS Cyg    2451548.375   8.80      2000-01-04.875      PA        A3V5B"},
      {"a line that ends with its observer", "SS Cyg    2451548.375             2000-01-04.875      KRA", 21.0f, 2000,
       1, 5, "K", "SS Cyg    2451549.375             2000-01-05.875      K"},
      {"into March of a common year", "SS Cyg    2451603.583   8.80      2000-02-29.083      KRA       A3V5B", 2.0f,
       2001, 2, 28, "KRA", "SS Cyg    2451969.583   8.80      2001-03-01.083      KRA       A3V5B"},
      {"24 h is 0 h of the next day", "SS Cyg    2451559.500   8.80      2000-01-16.000      KRA       A3V5B", 24.0f,
       2000, 1, 16, "KRA", "SS Cyg    2451560.500   8.80      2000-01-17.000      KRA       A3V5B"},
      {"a negative estimate keeps its '<'", "SS Cyg    2451548.375   <9.30     2000-01-04.875      KRA       B",
       21.0f, 1999, 12, 31, "KRA", "SS Cyg    2451544.375   <9.30     1999-12-31.875      KRA       B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(redatedNightLine(c.line, c.observer, c.year, c.month, c.day, c.ut), c.expected) << c.what;
  }
}

// Whatever the time, the line moved to another night is the line the storing step writes
// for that night: the header correction and a fresh entry never date apart.
TEST(RedatedNightLine, EqualsTheLineStoredForTheNewNight) {
  struct Night {
    float year, month, day;
  };
  // Chosen for the step to the next day: ends of months and of a year, and February in leap and
  // common years. 2000-02-31 is no calendar date, yet both ways must still write the same line for
  // it.
  const Night nights[] = {{2000, 1, 4}, {2000, 1, 31}, {2000, 2, 28}, {2000, 2, 29}, {2001, 2, 28},
                          {2000, 4, 30}, {1999, 12, 31}, {2000, 2, 31}, {2096, 2, 28}};
  // Entry 0 stays empty; the two texts stand at 1 and 2.
  const std::array<std::string, ESTIMATE_PARTS + 1> estimates = {"", "A3V5B", "B2V3C"};
  const ComparisonTable comparisons;
  for (const Night& from : nights) {
    for (const Night& to : nights) {
      // Steps of 0.25 are exact in a float, so the loop reaches 24.0 itself, the time that counts
      // as 0 h of the next day.
      for (float ut = 0; ut <= 24.0f; ut += 0.25f) {
        // Builds the line of a night from inputs that are otherwise the same, so two lines made
        // for one `ut` can differ only through the night and the observer.
        const auto line = [&](const Night& n, const char* observer) {
          EstimateParts parts;
          const OutputLineInput in{ObservationKind::STANDARD, "SS Cyg", n.year,     n.month, n.day,      ut,
                                   observer,                  estimates, 2,       8.8f,   comparisons};
          return buildOutputLine(in, parts).text;
        };
        // ASSERT stops at the first mismatch, whose two nights and hour are printed, instead of
        // repeating one fault over thousands of combinations.
        ASSERT_EQ(redatedNightLine(line(from, "KRA"), "PAV", to.year, to.month, to.day, ut), line(to, "PAV"))
            << from.year << "-" << from.month << "-" << from.day << " to " << to.year << "-" << to.month << "-"
            << to.day << " at " << ut << " h";
      }
    }
  }
}

// 9 and 10 stand on either side of the point where the added zero ends.
TEST(TwoDigitText, LeadingZeroBelowTen) {
  EXPECT_EQ(twoDigitText(1), "01");
  EXPECT_EQ(twoDigitText(9), "09");
  EXPECT_EQ(twoDigitText(10), "10");
  EXPECT_EQ(twoDigitText(31), "31");
}

}  // namespace
}  // namespace zorlog
