// The output line of an observation, what leaves the program: 150 columns in the group's
// format, which the group's tools read by column. And the list line, what the entry
// screen's list shows for it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/star_catalogue.h"
#include "notation/estimate_part.h"
#include "notation/observation_kind.h"

namespace zorlog {

constexpr int OUTPUT_LINE_WIDTH = 150;
// Characters of a list line (columns 3..36 of its row).
constexpr int LIST_LINE_LENGTH = 34;

// The UT date and Julian Date of an observation typed with the date of its night and its
// UT: an observation before 12 h UT (or at exactly 24 h) is dated on the following day.
struct ObservationDate {
  float year = 0, month = 0, day = 0;  // the UT date, always a real date
  double julianDate = 0;
  std::string julianDateText;  // "#######.###"
  float dayFraction = 0;       // of the UT day, read back from the Julian Date text
  float utHours = 0;           // the UT as it goes on: 24 becomes 0
};

// `year`, `month`, `day` as the date check derived them (any day 1-31 of any month),
// `utHours` as the time check did (0-24).
ObservationDate observationDate(float year, float month, float day, float utHours);

// Writes the date columns into `line` (OUTPUT_LINE_WIDTH columns), in this order, a later
// one overwriting an earlier one where they meet: the Julian Date in 11-21, the month in
// 40-41, the fraction of the UT day ".###" in 45-48, the day in 43-44, the year as the
// general number form writes it (" 2000") from 34, and "-" in 39 and 42. Used by the output
// line and by the header correction, which dates an observation anew.
ObservationDate writeDateColumns(std::string& line, float year, float month, float day, float utHours);

// What an observation's output line is made of.
struct OutputLineInput {
  ObservationKind kind = ObservationKind::STANDARD;
  std::string_view star;      // columns 1-
  float year = 0, month = 0, day = 0;  // the typed date, see observationDate
  float utHours = 0;
  std::string_view observer;  // columns 55-, in upper case
  const std::array<std::string, ESTIMATE_PARTS + 1>& estimates;  // texts 1..5 as typed
  int partCount = 0;          // standard estimate texts in use, 1..3
  float brightness = 0;
  const ComparisonTable& comparisons;  // of the observation's star
};

struct OutputLine {
  std::string text;  // trailing blanks removed
  float utHours = 0; // the UT as it goes on: 24 becomes 0
};

// The brightness as the output line writes it: "#.##" below 9.99, else "##.##".
std::string brightnessText(float brightness);

// The estimates from column 65: STANDARD joins the non-empty texts of parts 1..partCount
// with ", ", ARGELANDER those of all five; NEGATIVE and OWN_FORMAT give text 1; CCD and
// EXTENDED_PENDING nothing. The brightness in column 25 ("#.##" below 9.99, else "##.##";
// NEGATIVE "<" and the number from 26; none for CCD and EXTENDED_PENDING). Then the date
// columns, the observer from 55 and the star from 1, each over what came before. Text past
// column 150 is cut.
//
// A STANDARD part whose first star carried the numeric mark (parts.markedStarUsed) and
// whose variable lies between two comparison stars named by identifiers ("A2V3B") is
// written with their magnitudes, as the chart names them: "6.4-2V3-7.0", with " :" when
// the typed text ends so. Every other part keeps its typed text: "V3A5B" and "A5B3V" say
// the variable lies outside the two stars, which that form cannot state. STANDARD and
// ARGELANDER clear parts.markedStarUsed.
OutputLine buildOutputLine(const OutputLineInput& in, EstimateParts& parts);

// The 34 characters of the list row, columns 3-36: a blank, then from column 4 the first
// column text (10 characters), the whole hours and the minutes of the UT, the brightness
// "##.##" and estimate text 1 (8 characters) by the mask "\        \  ## ## ##.##  \      \";
// "<" in column 21 for NEGATIVE; no brightness at all for CCD and EXTENDED_PENDING, which
// have none. Cut or padded to the 34 columns it is shown in.
std::string buildListLine(std::string_view firstColumn, float utHours, float brightness,
                          std::string_view estimate1, ObservationKind kind);

}  // namespace zorlog
