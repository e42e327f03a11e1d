/*
 * Checks how an observation becomes a line of the output files and a row of the on-screen list.
 * Table rows go through build() into buildOutputLine and are compared as whole texts, so a shift
 * of a single column fails. The marked-star tests first validate the estimates, because the
 * builder writes magnitudes from what validation leaves in the comparison table and the estimate
 * parts. The date columns are also tested alone, and the leap-year rule is compared with a
 * reference computed in floating point.
 */
#include "observations/output_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "notation/estimate_validation.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {
namespace {

using Estimates = std::array<std::string, ESTIMATE_PARTS + 1>;

// The input of one line, the text it must give, and the UT hours handed back. estimates is used
// from index 1, so index 0 stays empty in the rows. partCount limits a standard estimate only: the
// Argelander rows pass 0 and still get their texts written, while the negative and own-format rows
// write text 1 alone.
struct LineCase {
  const char* what;
  ObservationKind kind;
  std::string star;
  float year, month, day, ut;
  std::string observer;
  Estimates estimates;
  int partCount;
  float brightness;
  std::string expected;
  float utAfter;
};

// parts is changed by the build for some kinds, so the caller owns it and can look at
// markedStarUsed afterwards. The label, the expected text and utAfter of the case play no part
// here.
OutputLine build(const LineCase& c, EstimateParts& parts, const ComparisonTable& comparisons) {
  const OutputLineInput in{c.kind,     c.star,      c.year,       c.month,     c.day,
                           c.ut,       c.observer,  c.estimates,  c.partCount, c.brightness,
                           comparisons};
  return buildOutputLine(in, parts);
}

// The leap-year rule on every float a year can be (the year field takes "9E99" too): the
// reference is the rule in floating point, as the program had it before it kept to integers.
TEST(ObservationDate, TheTwentyNinthOfFebruaryFollowsTheLeapYearRuleForEveryFloatYear) {
  // 2000.5 is divisible by nothing and counts as a common year, while 0 and -4 are leap years.
  // 16777300 is divisible by 100 but leaves 100 when divided by 400, so it is common; its
  // neighbour 16777220 is leap. The values from 1e20 up do not fit a 64-bit integer, so a plain
  // conversion of the year would fail on them.
  const float years[] = {2000,      1900,         2024,         2023,         2100,    2400,  -4,   0,
                         2000.5f,   16777216.0f,  16777220.0f,  16777300.0f,  1e20f,   6.4e21f,
                         3.4028235e38f, 1.7014118e38f, 100000000.0f};
  for (const float year : years) {
    SCOPED_TRACE(year);
    const double y = year;
    // Widening a float to double and fmod are both exact, so the comparison with 0 holds even for
    // the largest years.
    const bool leap = (std::fmod(y, 4) == 0 && std::fmod(y, 100) != 0) || std::fmod(y, 400) == 0;
    // Before 12 h UT the observation belongs to the day after the night of the 28th.
    const ObservationDate date = observationDate(year, 2, 28, 2.0f);
    EXPECT_EQ(date.month, leap ? 2 : 3);
    EXPECT_EQ(date.day, leap ? 29 : 1);
  }
}

TEST(BuildOutputLine, WritesEveryColumnOfTheEdgeCases) {
  using K = ObservationKind;
  const Estimates one = {"", "A3V5B"};
  // 2000-01-01 at 21 h is nine hours past noon: 2451545 and .375, and .875 of the UT day. Before
  // 12 h the date moves on a day, and any day past the month's end becomes the 1st of the next, so
  // 30 February 2001 at 3.5 h gives 1 March like the 28th. From 9.99 up the brightness is five
  // characters wide, which leaves a blank before 9.99 itself. The last row fills columns 65 to 150
  // exactly: 40 + 2 + 40 + 2 leaves room for two of the 3s.
  const LineCase cases[] = {
      {"no day change after 12 h UT", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       A3V5B", 21.0f},
      {"before 12 h the next day: February 2001 has 28 days", K::STANDARD, "SS Cyg", 2001, 2, 28, 3.5f, "ABC",
       one, 1, 8.8f, "SS Cyg    2451969.646   8.80      2001-03-01.146      ABC       A3V5B", 3.5f},
      {"2000 is a leap year", K::STANDARD, "SS Cyg", 2000, 2, 28, 2.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2451603.583   8.80      2000-02-29.083      ABC       A3V5B", 2.0f},
      {"the year rolls over", K::STANDARD, "SS Cyg", 1999, 12, 31, 1.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2451544.542   8.80      2000-01-01.042      ABC       A3V5B", 1.0f},
      {"24 h is 0 h of the next day, and the UT goes on as 0", K::STANDARD, "SS Cyg", 2000, 1, 15, 24.0f, "ABC",
       one, 1, 8.8f, "SS Cyg    2451559.500   8.80      2000-01-16.000      ABC       A3V5B", 0.0f},
      {"April has 30 days", K::STANDARD, "SS Cyg", 2001, 4, 30, 5.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2452030.708   8.80      2001-05-01.208      ABC       A3V5B", 5.0f},
      {"the fraction comes from the Julian Date text", K::STANDARD, "SS Cyg", 2000, 1, 15, 23.75f, "ABC", one, 1,
       8.8f, "SS Cyg    2451559.490   8.80      2000-01-15.990      ABC       A3V5B", 23.75f},
      {"a brightness below 9.99", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", one, 1, 9.5f,
       "SS Cyg    2451545.375   9.50      2000-01-01.875      ABC       A3V5B", 21.0f},
      {"a brightness of two places", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", one, 1, 12.3f,
       "SS Cyg    2451545.375   12.30     2000-01-01.875      ABC       A3V5B", 21.0f},
      {"9.99 itself takes the wider field", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", one, 1, 9.99f,
       "SS Cyg    2451545.375    9.99     2000-01-01.875      ABC       A3V5B", 21.0f},
      {"negative: '<' and the number after it", K::NEGATIVE, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       {"", "B5V", "ignored"}, 1, 11.5f,
       "SS Cyg    2451545.375   <11.50    2000-01-01.875      ABC       B5V", 21.0f},
      {"two estimates joined, an empty one contributes nothing", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       {"", "A3V5B", "", "B2V3C"}, 3, 8.8f,
       "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       A3V5B, B2V3C", 21.0f},
      {"only the parts in use", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", {"", "A3V5B", "B2V3C"}, 1,
       8.8f, "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       A3V5B", 21.0f},
      {"a star name of 11 characters over the Julian Date", K::STANDARD, "V1500 Cygni", 2000, 1, 1, 21.0f, "ABC",
       one, 1, 8.8f, "V1500 Cygni451545.375   8.80      2000-01-01.875      ABC       A3V5B", 21.0f},
      {"an observer of 11 characters over the estimates", K::STANDARD, "SS Cyg", 2000, 1, 1, 21.0f,
       "ABCDEFGHIJK", one, 1, 8.8f,
       "SS Cyg    2451545.375   8.80      2000-01-01.875      ABCDEFGHIJK3V5B", 21.0f},
      {"1900 is no leap year", K::STANDARD, "SS Cyg", 1900, 2, 28, 5.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2415079.708   8.80      1900-03-01.208      ABC       A3V5B", 5.0f},
      {"nor is 2100", K::STANDARD, "SS Cyg", 2100, 2, 28, 5.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2488128.708   8.80      2100-03-01.208      ABC       A3V5B", 5.0f},
      {"but 2400 is", K::STANDARD, "SS Cyg", 2400, 2, 28, 5.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2597700.708   8.80      2400-02-29.208      ABC       A3V5B", 5.0f},
      {"the 31st of April is the 1st of May", K::STANDARD, "SS Cyg", 2001, 4, 31, 21.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2452031.375   8.80      2001-05-01.875      ABC       A3V5B", 21.0f},
      {"the 30th of February, and the day after it too, are the 1st of March", K::STANDARD, "SS Cyg", 2001, 2, 30,
       3.5f, "ABC", one, 1, 8.8f, "SS Cyg    2451969.646   8.80      2001-03-01.146      ABC       A3V5B", 3.5f},
      {"12 h exactly is still the night's day", K::STANDARD, "SS Cyg", 2000, 1, 1, 12.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2451545.000   8.80      2000-01-01.500      ABC       A3V5B", 12.0f},
      {"CCD: neither brightness nor estimates", K::CCD, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", one, 1, 8.8f,
       "SS Cyg    2451545.375             2000-01-01.875      ABC", 21.0f},
      {"waiting for the extended formats: the same", K::EXTENDED_PENDING, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       one, 1, 8.8f, "SS Cyg    2451545.375             2000-01-01.875      ABC", 21.0f},
      {"own format: brightness and text 1", K::OWN_FORMAT, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       {"", "ODHAD PODLE MAPY AAVSO", "x"}, 1, 7.25f,
       "SS Cyg    2451545.375   7.25      2000-01-01.875      ABC       ODHAD PODLE MAPY AAVSO", 21.0f},
      {"Argelander: the five texts, empty ones left out", K::ARGELANDER, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       {"", "A3V", "", "V5B", "", "C1V"}, 0, 8.8f,
       "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       A3V, V5B, C1V", 21.0f},
      {"estimates past column 150 are cut", K::ARGELANDER, "SS Cyg", 2000, 1, 1, 21.0f, "ABC",
       {"", std::string(40, '1'), std::string(40, '2'), std::string(40, '3')}, 0, 8.8f,
       "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       " + std::string(40, '1') + ", " +
           std::string(40, '2') + ", " + std::string(2, '3'),
       21.0f},
  };
  const ComparisonTable comparisons;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    EstimateParts parts;
    const OutputLine line = build(c, parts, comparisons);
    EXPECT_EQ(line.text, c.expected);
    EXPECT_LE(line.text.size(), static_cast<size_t>(OUTPUT_LINE_WIDTH));
    // The hours come back as given except for 24, which returns as 0 because the line already
    // carries the next day's date.
    EXPECT_EQ(line.utHours, c.utAfter);
  }
}

// SS Cyg with a chart that names its comparison stars by magnitude: A and B carry the
// numeric mark, so an estimate using them is written with their magnitudes.
struct MarkedStarTest : ::testing::Test {
  // The fixture is made anew for each test, but within a test these members live on from one
  // lineFor call to the next.
  StarCatalogue catalogue;
  ComparisonTable comparisons;
  int currentStarIndex = 0;
  std::string currentStar = "SS Cyg";
  EstimateParts parts;

  void SetUp() override {
    // A and B get the numeric mark and C another one, so only A and B are written as magnitudes.
    const char numeric = static_cast<char>(MARK_NUMERIC);
    addCatalogueRecord(catalogue,
                       catalogueRecord("SS Cyg", {{"A", "6.4", numeric}, {"B", "7.0", numeric}, {"C", "7.5", '!'}}));
  }
  // Validates the texts as parts 1..n, as the entry dialog does, and builds the line.
  std::string lineFor(const std::vector<std::string>& texts, ObservationKind kind = ObservationKind::STANDARD) {
    // The builder is not given the catalogue. The magnitudes reach it through comparisons and
    // parts, which is why validation has to run before build and on the same objects.
    NotationContext context{catalogue, comparisons, currentStarIndex, currentStar};
    Estimates estimates;
    for (size_t j = 0; j < texts.size(); ++j) {
      estimates[j + 1] = texts[j];
      EXPECT_EQ(validateEstimate(texts[j], static_cast<int>(j + 1), parts, context), accepted()) << texts[j];
    }
    // Only as many parts as there are texts are in use, so parts left by an earlier, longer call
    // do not reach this line. The brightness 6.6 fits A2V3B: two fifths of the way from 6.4 to 7.0
    // is 6.64.
    const LineCase c{"", kind, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", estimates, static_cast<int>(texts.size()),
                     6.6f, "", 21.0f};
    const std::string line = build(c, parts, comparisons).text;
    // Index 64 is column 65, where the estimates begin. The length is tested first because substr
    // throws when it starts past the end of the string.
    return line.size() > 64 ? line.substr(64) : "";
  }
};

TEST_F(MarkedStarTest, WritesMagnitudesOnlyWhereTheVariableLiesBetweenTheStars) {
  // The identifiers are replaced by 6.4 and 7.0 with "-" between the pieces, while the steps 2 and
  // 3 stay as typed.
  EXPECT_EQ(lineFor({"A2V3B"}), "6.4-2V3-7.0");
  EXPECT_FALSE(parts.markedStarUsed);
  EXPECT_EQ(lineFor({"A2V3B :"}), "6.4-2V3-7.0 :");
  // The variable brighter than both, or fainter than both: the typed text stays.
  EXPECT_EQ(lineFor({"A2V3B", "V3A5B", "A5B3V"}), "6.4-2V3-7.0, V3A5B, A5B3V");
  EXPECT_EQ(lineFor({"V3A5B :"}), "V3A5B :");
  // One star named only.
  EXPECT_EQ(lineFor({"A0V"}), "A0V");
  // Magnitudes typed instead of identifiers stay as typed.
  EXPECT_EQ(lineFor({"64-2V3-70"}), "64-2V3-70");
}

TEST_F(MarkedStarTest, OnlyStandardAndArgelanderClearTheMark) {
  // Set by hand, without validating anything, so that the build alone decides what becomes of it.
  parts.markedStarUsed = true;
  Estimates estimates{"", "A2V3B"};
  // The flag is not set again between these kinds: each build must leave it standing for the next
  // one. In the second loop it is cleared each time and has to be set anew.
  for (ObservationKind kind : {ObservationKind::NEGATIVE, ObservationKind::OWN_FORMAT, ObservationKind::CCD,
                               ObservationKind::EXTENDED_PENDING}) {
    const LineCase c{"", kind, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", estimates, 1, 6.6f, "", 21.0f};
    build(c, parts, comparisons);
    EXPECT_TRUE(parts.markedStarUsed) << static_cast<int>(kind);
  }
  for (ObservationKind kind : {ObservationKind::STANDARD, ObservationKind::ARGELANDER}) {
    parts.markedStarUsed = true;
    const LineCase c{"", kind, "SS Cyg", 2000, 1, 1, 21.0f, "ABC", estimates, 1, 6.6f, "", 21.0f};
    build(c, parts, comparisons);
    EXPECT_FALSE(parts.markedStarUsed) << static_cast<int>(kind);
  }
}

TEST(WriteDateColumns, ChangesOnlyTheDateColumns) {
  // A line of full width filled with letters, so that any column written by mistake shows. The
  // Julian Date must take columns 11 to 21, and the blank with the UT date columns 34 to 48; the
  // twelve x between them and everything after stay.
  std::string line = std::string(10, 'S') + std::string(OUTPUT_LINE_WIDTH - 10, 'x');
  const ObservationDate date = writeDateColumns(line, 2000, 1, 4, 21.0f);
  EXPECT_EQ(line.substr(0, 60), "SSSSSSSSSS2451548.375xxxxxxxxxxxx 2000-01-04.875xxxxxxxxxxxx");
  EXPECT_EQ(line.size(), static_cast<size_t>(OUTPUT_LINE_WIDTH));
  EXPECT_EQ(line.substr(60), std::string(OUTPUT_LINE_WIDTH - 60, 'x'));
  // An exact comparison is possible because .375 is three eighths, which a double holds without
  // rounding.
  EXPECT_EQ(date.julianDate, 2451548.375);
  EXPECT_EQ(date.day, 4);
}

TEST(BuildListLine, ComposesTheListRow) {
  using K = ObservationKind;
  // first is the text at the start of the row: a star name in a list by night, a date in a list by
  // star.
  struct Case {
    const char* what;
    std::string first;
    float ut, brightness;
    std::string estimate1;
    K kind;
    std::string expected;
  };
  // The first text gets 10 characters and the estimate 8, from column 27. Hours are split into
  // hour and rounded minutes: 21.5 gives 21 30, and 0.3 of a minute gives 0. Unlike in the output
  // line, 24 h stays 24 here. 123.4 becomes "%123.40", two characters wider than the field, so the
  // estimate starts in column 29 and loses its last two letters. The "<" takes the blank between
  // the minutes and the brightness, so the columns after it do not move.
  const Case cases[] = {
      {"by night", "SS Cyg", 21.5f, 8.8f, "A3V5B", K::STANDARD, " SS Cyg      21 30  8.80  A3V5B   "},
      {"by star: the date, cut to 10", "2000 01 05", 0.5f, 12.3f, "A3V5B, long", K::STANDARD,
       " 2000 01 05   0 30 12.30  A3V5B, l"},
      {"a long name and estimate are cut", "V1500 Cygni", 5.0f, 9.5f, "123456789", K::STANDARD,
       " V1500 Cygn   5  0  9.50  12345678"},
      {"minutes are rounded", "X", 21 + 0.3f / 60, 8.8f, "", K::STANDARD, " X           21  0  8.80          "},
      {"24 h is shown as typed", "X", 24.0f, 8.8f, "", K::STANDARD, " X           24  0  8.80          "},
      {"negative: '<' before the brightness", "RS Oph", 23.75f, 11.5f, "B5V", K::NEGATIVE,
       " RS Oph      23 45<11.50  B5V     "},
      {"a brightness too wide for its field is cut at column 36", "X", 1, 123.4f, "ABCDEFGH", K::STANDARD,
       " X            1  0 %123.40  ABCDEF"},
      // No brightness of their own: whatever brightness is passed, none is shown.
      {"CCD: no brightness", "SS Cyg", 21.5f, 4.5f, "", K::CCD, " SS Cyg      21 30                "},
      {"still waiting for its format: no brightness", "SS Cyg", 21.5f, 4.5f, "", K::EXTENDED_PENDING,
       " SS Cyg      21 30                "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = buildListLine(c.first, c.ut, c.brightness, c.estimate1, c.kind);
    EXPECT_EQ(line, c.expected);
    // The row has the same length whatever is missing or too long: short texts are filled up with
    // blanks, and what runs past the end is cut.
    EXPECT_EQ(line.size(), static_cast<size_t>(LIST_LINE_LENGTH));
  }
}

}  // namespace
}  // namespace zorlog
