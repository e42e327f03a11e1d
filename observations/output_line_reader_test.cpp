/*
 * Checks how a line of the output format is read back into fields, how its estimate text is split,
 * and how the uncertainty mark is found. Lines are built by the shared fixture through line(), go
 * into readOutputLine, and come back as fields to compare or as a fault whose exact wording is
 * compared. The first test spells its line out character by character instead, which ties the
 * reader to the columns independently of the fixture. The last two tests start from estimate texts
 * alone and need no whole line.
 */
#include "observations/output_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// Takes each column's text as it should stand in the line, so the brightness brings its own first
// character for column 25: "<11.50", " 9.99" or "%123.40". Nothing is checked here, which lets the
// refusal cases pass a month 13 or an empty Julian Date.
std::string line(const std::string& star, const std::string& jd, const std::string& brightness,
                 const std::string& date, const std::string& observer,
                 const std::string& estimates) {
  return handWrittenOutputLine(star, jd, brightness, date, observer, estimates);
}

// The only test here that compares year, month, day and the day fraction; the tables below check
// the date through utDate alone. A change to how those numbers are filled shows up here.
TEST(ReadOutputLine, ReadsEveryColumnOfALine) {
  //                  1         2         3         4         5         6         7
  //         1234567890123456789012345678901234567890123456789012345678901234567890123456
  const std::string text =
      "SS Cyg    2451545.375   8.80      2000-01-01.875      ABC       A3V5B, A2V4C :";
  const OutputLineReading r = readOutputLine(text);
  // ASSERT leaves the test at once when the line was refused, because the next line dereferences
  // the optional. The fault is printed as the reason.
  ASSERT_TRUE(r.fields) << r.fault;
  const OutputLineFields& f = *r.fields;
  EXPECT_EQ(f.star, "SS Cyg");
  EXPECT_EQ(f.julianDate, "2451545.375");
  EXPECT_EQ(f.brightnessKind, LineBrightness::ESTIMATED);
  EXPECT_EQ(f.brightness, "8.80");
  EXPECT_EQ(f.year, 2000);
  EXPECT_EQ(f.month, 1);
  EXPECT_EQ(f.day, 1);
  EXPECT_EQ(f.utDate, "2000-01-01");
  EXPECT_EQ(f.dayFraction, ".875");
  EXPECT_EQ(f.observer, "ABC");
  // Both estimates stay in one string, with the joining comma and the mark at the end; splitting
  // is left to estimateTexts.
  EXPECT_EQ(f.estimates, "A3V5B, A2V4C :");
  EXPECT_EQ(r.fault, "");
}

// One line and the fields it must give. The tables fill it by position, so a new member has to go
// in the same place in each row, and two neighbouring strings swapped by mistake would still
// compile.
struct GoodCase {
  const char* what;
  std::string line;
  std::string star;
  std::string julianDate;
  LineBrightness kind;
  std::string brightness;
  std::string utDate;
  std::string observer;
  std::string estimates;
};

TEST(ReadOutputLine, ReadsEachKindOfLine) {
  // The covered digits cannot be taken as "24": for 2400-02-29.208 the Julian Date is 2597700.708,
  // beginning with "25". A name's end is found by comparing with the restored digits, so the last
  // 2 of "Nova Sco 12", equal to the 2 it covers, counts as the date's and the star reads "Nova
  // Sco 1". The fraction .000 goes with two Julian Dates: 2000-01-01.000 is 2451544.500, but a
  // time just before midnight, rounded up, gives 2451545.500 with the date still 2000-01-01. Both
  // must be accepted.
  const GoodCase cases[] = {
      {"fainter than, two digits before the point",
       line("R CrB", "2451545.375", "<11.50", "2000-01-01.875", "ABC", "ZB"), "R CrB",
       "2451545.375", LineBrightness::FAINTER_THAN, "11.50", "2000-01-01", "ABC", "ZB"},
      {"twelve-point brightness over the blank columns",
       line("R CrB", "2451545.375", "12.30", "2000-01-01.875", "ABC", "110-2V3-130"), "R CrB",
       "2451545.375", LineBrightness::ESTIMATED, "12.30", "2000-01-01", "ABC", "110-2V3-130"},
      {"no brightness (CCD or an unfinished extended format), ends with the observer",
       line("RR Lyr", "2451545.542", "", "2000-01-02.042", "XY", ""), "RR Lyr", "2451545.542",
       LineBrightness::NONE, "", "2000-01-02", "XY", ""},
      {"no observer and no estimate: ends with the UT date",
       line("RR Lyr", "2451545.542", "", "2000-01-02.042", "", ""), "RR Lyr", "2451545.542",
       LineBrightness::NONE, "", "2000-01-02", "", ""},
      {"9.99 in the wider mask, a blank in front",
       line("X Her", "2451545.375", " 9.99", "2000-01-01.875", "ABC", "x"), "X Her",
       "2451545.375", LineBrightness::ESTIMATED, "9.99", "2000-01-01", "ABC", "x"},
      {"fainter than 9.99",
       line("X Her", "2451545.375", "< 9.99", "2000-01-01.875", "ABC", "x"), "X Her",
       "2451545.375", LineBrightness::FAINTER_THAN, "9.99", "2000-01-01", "ABC", "x"},
      {"a year whose Julian Dates begin with 25, under a long name",
       line("ASASSN-13cgx", "2597700.708", "8.80", "2400-02-29.208", "ABC", "A3V5B"),
       "ASASSN-13cgx", "2597700.708", LineBrightness::ESTIMATED, "8.80", "2400-02-29", "ABC",
       "A3V5B"},
      {"a brightness too wide for its mask keeps its digits after the %",
       line("X Her", "2451545.375", "%123.40", "2000-01-01.875", "ABC", "x"), "X Her",
       "2451545.375", LineBrightness::ESTIMATED, "123.40", "2000-01-01", "ABC", "x"},
      {"a name of 10 characters stops just before the Julian Date",
       line("V1057 Cygn", "2451545.375", "9.50", "2000-01-01.875", "ABC", "A0V"), "V1057 Cygn",
       "2451545.375", LineBrightness::ESTIMATED, "9.50", "2000-01-01", "ABC", "A0V"},
      {"a name of 11 characters: the covered first digit comes from the UT date",
       line("NSV 1234567", "2451545.375", "9.50", "2000-01-01.875", "ABC", "A0V"),
       "NSV 1234567", "2451545.375", LineBrightness::ESTIMATED, "9.50", "2000-01-01", "ABC",
       "A0V"},
      {"a name of 12 characters covers two digits",
       line("ASASSN-13cgx", "2459288.444", "9.50", "2021-03-14.944", "ABC", "A0V"),
       "ASASSN-13cgx", "2459288.444", LineBrightness::ESTIMATED, "9.50", "2021-03-14", "ABC",
       "A0V"},
      {"a name whose 11th character is the digit it covers reads one shorter; the date is whole",
       line("Nova Sco 12", "2451545.375", "9.50", "2000-01-01.875", "ABC", "A0V"), "Nova Sco 1",
       "2451545.375", LineBrightness::ESTIMATED, "9.50", "2000-01-01", "ABC", "A0V"},
      {"midnight: .500 of the day before",
       line("SS Cyg", "2451544.500", "8.80", "2000-01-01.000", "ABC", "A3V5B"), "SS Cyg",
       "2451544.500", LineBrightness::ESTIMATED, "8.80", "2000-01-01", "ABC", "A3V5B"},
      {"the last moments of a day round up to the next noon",
       line("SS Cyg", "2451545.500", "8.80", "2000-01-01.000", "ABC", "A3V5B"), "SS Cyg",
       "2451545.500", LineBrightness::ESTIMATED, "8.80", "2000-01-01", "ABC", "A3V5B"},
      {"a leap day",
       line("SS Cyg", "2451603.583", "8.80", "2000-02-29.083", "ABC", "A3V5B"), "SS Cyg",
       "2451603.583", LineBrightness::ESTIMATED, "8.80", "2000-02-29", "ABC", "A3V5B"},
      {"trailing blanks and a full 150-column line",
       line("SS Cyg", "2451545.375", "8.80", "2000-01-01.875", "ABC", std::string(86, 'x')) +
           "   ",
       "SS Cyg", "2451545.375", LineBrightness::ESTIMATED, "8.80", "2000-01-01", "ABC",
       std::string(86, 'x')},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.what);
    const OutputLineReading r = readOutputLine(c.line);
    // A refused line ends the whole test here, so the rows after it are not run; the trace above
    // tells which row it was.
    ASSERT_TRUE(r.fields) << r.fault;
    EXPECT_EQ(r.fields->star, c.star);
    EXPECT_EQ(r.fields->julianDate, c.julianDate);
    EXPECT_EQ(r.fields->brightnessKind, c.kind);
    EXPECT_EQ(r.fields->brightness, c.brightness);
    EXPECT_EQ(r.fields->utDate, c.utDate);
    EXPECT_EQ(r.fields->observer, c.observer);
    EXPECT_EQ(r.fields->estimates, c.estimates);
  }
}

// Each row must give no fields and exactly the quoted fault. The wording is therefore part of what
// is tested: rephrasing a message in the reader means changing it here too.
TEST(ReadOutputLine, RefusesLinesThatAreNotTheGroupsFormat) {
  struct BadCase {
    const char* what;
    std::string line;
    std::string fault;
  };
  // A line that reads well, ending with the observer in column 57. Cut to 47 columns it loses the
  // last digit of the UT date. With 100 blanks and an "x" after it, it has 158 columns, and the
  // "x" keeps the blanks from being dropped as trailing ones.
  const std::string good = line("SS Cyg", "2451545.375", "8.80", "2000-01-01.875", "ABC", "");
  // With the date one column late its last digit falls past column 48, so the fault quotes
  // "2000-01-01.87", without the blank in front. 2000-01-01.875 is 2451545.375, so .376 is refused
  // for a thousandth of a day. 2000-01-01.375 is 2451544.875, so 2451545.875 has the right
  // decimals and the wrong day; comparing fractions alone would let it pass. Brightness faults
  // quote the text with its "<" or "%", which the field of a good line leaves out.
  const BadCase cases[] = {
      {"empty", "", "too short: 0 columns, the UT date ends in column 48"},
      {"cut in the UT date", good.substr(0, 47), "too short: 47 columns, the UT date ends in column 48"},
      {"longer than the line", good + std::string(100, ' ') + "x", "longer than 150 columns"},
      {"month 13", line("SS Cyg", "2451545.375", "8.80", "2000-13-01.875", "", ""),
       "the UT date \"2000-13-01.875\" is not a date"},
      {"30 February", line("SS Cyg", "2451545.375", "8.80", "2000-02-30.875", "", ""),
       "the UT date \"2000-02-30.875\" is not a date"},
      {"29 February of a common year",
       line("SS Cyg", "2451545.375", "8.80", "2001-02-29.875", "", ""),
       "the UT date \"2001-02-29.875\" is not a date"},
      {"letters in the date", line("SS Cyg", "2451545.375", "8.80", "2000-0x-01.875", "", ""),
       "the UT date \"2000-0x-01.875\" is not a date"},
      {"the date one column to the right",
       line("SS Cyg", "2451545.375", "8.80", " 2000-01-01.875", "", ""),
       "the UT date \"2000-01-01.87\" is not a date"},
      {"a letter in the Julian Date",
       line("SS Cyg", "24515x5.375", "8.80", "2000-01-01.875", "", ""),
       "the Julian Date \"24515x5.375\" does not read as a number"},
      {"no point in the Julian Date",
       line("SS Cyg", "2451545 375", "8.80", "2000-01-01.875", "", ""),
       "the Julian Date \"2451545 375\" does not read as a number"},
      {"no Julian Date", line("SS Cyg", "", "8.80", "2000-01-01.875", "", ""),
       "the Julian Date \"\" does not read as a number"},
      {"a Julian Date of another day",
       line("SS Cyg", "2451546.375", "8.80", "2000-01-01.875", "", ""),
       "the Julian Date \"2451546.375\" does not agree with the UT date 2000-01-01.875"},
      {"a Julian Date of another hour",
       line("SS Cyg", "2451545.376", "8.80", "2000-01-01.875", "", ""),
       "the Julian Date \"2451545.376\" does not agree with the UT date 2000-01-01.875"},
      {"a Julian Date half a day off",
       line("SS Cyg", "2451545.875", "8.80", "2000-01-01.375", "", ""),
       "the Julian Date \"2451545.875\" does not agree with the UT date 2000-01-01.375"},
      {"no star name", line("", "2451545.375", "8.80", "2000-01-01.875", "", ""),
       "no star name"},
      {"a letter in the brightness", line("SS Cyg", "2451545.375", "8.8x", "2000-01-01.875", "", ""),
       "the brightness \"8.8x\" does not read as a number"},
      {"a brightness without a point", line("SS Cyg", "2451545.375", "<9", "2000-01-01.875", "", ""),
       "the brightness \"<9\" does not read as a number"},
      {"a brightness that is no number",
       line("SS Cyg", "2451545.375", "%NAN", "2000-01-01.875", "", ""),
       "the brightness \"%NAN\" does not read as a number"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const OutputLineReading r = readOutputLine(c.line);
    // EXPECT rather than ASSERT: nothing is dereferenced below, so the remaining rows still run
    // after a failure.
    EXPECT_FALSE(r.fields);
    EXPECT_EQ(r.fault, c.fault);
  }
}

TEST(EstimateTexts, SplitsWhereTheLineJoinsThem) {
  EXPECT_EQ(estimateTexts(""), std::vector<std::string>{});
  EXPECT_EQ(estimateTexts("A3V5B"), std::vector<std::string>{"A3V5B"});
  // The mark " :" stays with its own piece. The parentheses around the vector are needed, since
  // the preprocessor would otherwise take the commas inside the braces as separators of macro
  // arguments.
  EXPECT_EQ(estimateTexts("A3V5B :, 85-2V3-90, V3A5B"),
            (std::vector<std::string>{"A3V5B :", "85-2V3-90", "V3A5B"}));
  // Only a comma with its blank joins; an own-format text keeps its other commas.
  EXPECT_EQ(estimateTexts("mlha,oblaka"), std::vector<std::string>{"mlha,oblaka"});
}

TEST(IsUncertain, AnyEstimateTextEndingWithTheMark) {
  // Only the estimates are filled in, so the answer must not depend on any other field.
  const auto uncertain = [](const std::string& estimates) {
    OutputLineFields f;
    f.estimates = estimates;
    return isUncertain(f);
  };
  EXPECT_FALSE(uncertain(""));
  EXPECT_FALSE(uncertain("A3V5B"));
  EXPECT_TRUE(uncertain("A3V5B :"));
  // The mark counts on any of the joined texts, here the first and in the next line the last.
  // Looking only at the end of the whole string would miss this one.
  EXPECT_TRUE(uncertain("A3V5B :, B2V6C"));
  EXPECT_TRUE(uncertain("A3V5B, B2V6C :"));
  // The mark is a blank and a colon at the end of a text, nothing else.
  EXPECT_FALSE(uncertain("A3V5B:"));
  EXPECT_FALSE(uncertain("mlha: A3V5B"));
}

}  // namespace
}  // namespace zorlog
