#include "observations/output_line.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/masks.h"
#include "common/numbers.h"
#include "observations/julian_date.h"

namespace zorlog {

namespace {

// Columns of the output line, from 1.
constexpr int STAR_COLUMN = 1;
constexpr int JULIAN_DATE_COLUMN = 11;
constexpr int BRIGHTNESS_COLUMN = 25;
constexpr int YEAR_COLUMN = 34;
constexpr int FIRST_DASH_COLUMN = 39;
constexpr int MONTH_COLUMN = 40;
constexpr int SECOND_DASH_COLUMN = 42;
constexpr int DAY_COLUMN = 43;
constexpr int FRACTION_COLUMN = 45;
constexpr int OBSERVER_COLUMN = 55;
constexpr int ESTIMATES_COLUMN = 65;

// Columns of the list row, from 1: the list line begins in 3; "<" stands in 21, the blank
// before the brightness.
constexpr int LIST_LINE_COLUMN = 3;
constexpr int LIST_NEGATIVE_COLUMN = 21;
constexpr int LIST_BRIGHTNESS_COLUMN = 22;  // "##.##" in columns 22..26
constexpr int LIST_BRIGHTNESS_WIDTH = 5;

constexpr float BRIGHTNESS_NEEDING_TWO_PLACES = 9.99f;

// Writes `text` over `line` from `column`; what would run past the line's end is cut.
void writeInPlace(std::string& line, int column, std::string_view text) {
  const size_t from = static_cast<size_t>(column - 1);
  if (from >= line.size()) return;
  line.replace(from, std::min(text.size(), line.size() - from), text.substr(0, line.size() - from));
}

// The remainder of a whole float, of any size, divided by n: exact, in integers.
long remainderOfWhole(float whole, long n) {
  const float size = std::fabs(whole);
  if (size < 16777216.0f) return static_cast<long>(size) % n;  // 2^24: below it, a long holds it
  // Larger floats are their 24-bit mantissa times a power of two.
  const auto bits = std::bit_cast<std::uint32_t>(size);
  long remainder = static_cast<long>((bits & 0x7fffffu) | 0x800000u) % n;
  for (int shift = static_cast<int>(bits >> 23) - 150; shift > 0; --shift) remainder = remainder * 2 % n;
  return remainder;
}

bool isLeapYear(float year) {
  // A year that is no whole number is no leap year.
  if (!std::isfinite(year) || year != std::trunc(year)) return false;
  return (remainderOfWhole(year, 4) == 0 && remainderOfWhole(year, 100) != 0) || remainderOfWhole(year, 400) == 0;
}

// "00" with the number written over it from the right: 3 gives "03".
std::string twoDigits(float n) {
  std::string digits = numberToText(n);
  if (!digits.empty() && digits[0] == ' ') digits.erase(0, 1);
  if (digits.size() >= 2) return digits.substr(0, 2);
  return std::string(2 - digits.size(), '0') + digits;
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What one standard part puts into the estimates text.
std::string contribution(const std::string& typed, const EstimatePart& part, bool markedStarUsed,
                         const ComparisonTable& comparisons) {
  if (!markedStarUsed || part.form != EstimateForm::STANDARD) return typed;
  const std::optional<int> first = slotOfIdentifier(part.firstStar);
  const std::optional<int> second = slotOfIdentifier(part.secondStar);
  if (!first || !second) return typed;
  std::string text = withoutTrailingBlanks(comparisons[*first].magnitudeText) + "-" + part.firstSteps + "V" +
                     part.secondSteps + "-" + withoutTrailingBlanks(comparisons[*second].magnitudeText);
  if (endsWith(typed, " :")) text += " :";
  return text;
}

void join(std::string& joined, const std::string& text) {
  if (text.empty()) return;
  if (!joined.empty()) joined += ", ";
  joined += text;
}

}  // namespace

std::string brightnessText(float brightness) {
  return formatWithMask(brightness < BRIGHTNESS_NEEDING_TWO_PLACES ? "#.##" : "##.##", {brightness});
}

ObservationDate observationDate(float year, float month, float day, float utHours) {
  ObservationDate date;
  // Before 12 h UT (or at 24 h) the observation belongs to the day after its night.
  const float fraction = floorOf(10000 * utHours / 24) / 10000;
  if (fraction < 0.5f || fraction == 1) day += 1;
  if (month == 2 && day > (isLeapYear(year) ? 29 : 28)) {
    month = 3;
    day = 1;
  }
  if ((month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12) &&
      day > 31) {
    day = 1;
    month += 1;
  }
  if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) {
    day = 1;
    month += 1;
  }
  if (month > 12) {
    month = 1;
    year += 1;
  }
  if (utHours == 24) utHours = 0;
  date.year = year;
  date.month = month;
  date.day = day;
  date.utHours = utHours;
  date.julianDate = julianDate(year, month, day, utHours);
  date.julianDateText = formatWithMask("#######.###", {date.julianDate});
  // The Julian day begins at noon: its fraction .375 is .875 of the UT day.
  const float julianFraction =
      textToNumber(date.julianDateText.substr(date.julianDateText.size() >= 4 ? date.julianDateText.size() - 4 : 0));
  date.dayFraction = julianFraction < 0.5f ? julianFraction + 0.5f : julianFraction - 0.5f;
  return date;
}

ObservationDate writeDateColumns(std::string& line, float year, float month, float day, float utHours) {
  const ObservationDate date = observationDate(year, month, day, utHours);
  writeInPlace(line, JULIAN_DATE_COLUMN, date.julianDateText);
  writeInPlace(line, MONTH_COLUMN, twoDigits(date.month));
  writeInPlace(line, FRACTION_COLUMN, formatWithMask(".###", {date.dayFraction}));
  writeInPlace(line, DAY_COLUMN, twoDigits(date.day));
  writeInPlace(line, YEAR_COLUMN, numberToText(date.year));
  writeInPlace(line, FIRST_DASH_COLUMN, "-");
  writeInPlace(line, SECOND_DASH_COLUMN, "-");
  return date;
}

OutputLine buildOutputLine(const OutputLineInput& in, EstimateParts& parts) {
  std::string line(OUTPUT_LINE_WIDTH, ' ');
  std::string estimates;
  switch (in.kind) {
    case ObservationKind::STANDARD:
      writeInPlace(line, BRIGHTNESS_COLUMN, brightnessText(in.brightness));
      for (int j = 1; j <= in.partCount && j <= ESTIMATE_PARTS; ++j) {
        const std::string& typed = in.estimates[static_cast<size_t>(j)];
        if (!typed.empty()) join(estimates, contribution(typed, parts[j], parts.markedStarUsed, in.comparisons));
      }
      parts.markedStarUsed = false;
      break;
    case ObservationKind::ARGELANDER:
      writeInPlace(line, BRIGHTNESS_COLUMN, brightnessText(in.brightness));
      for (int j = 1; j <= ESTIMATE_PARTS; ++j) join(estimates, in.estimates[static_cast<size_t>(j)]);
      parts.markedStarUsed = false;
      break;
    case ObservationKind::NEGATIVE:
      writeInPlace(line, BRIGHTNESS_COLUMN, "<");
      writeInPlace(line, BRIGHTNESS_COLUMN + 1, brightnessText(in.brightness));
      estimates = in.estimates[1];
      break;
    case ObservationKind::OWN_FORMAT:
      writeInPlace(line, BRIGHTNESS_COLUMN, brightnessText(in.brightness));
      estimates = in.estimates[1];
      break;
    case ObservationKind::CCD:
    case ObservationKind::EXTENDED_PENDING:
      break;
  }
  writeInPlace(line, ESTIMATES_COLUMN, estimates);
  const ObservationDate date = writeDateColumns(line, in.year, in.month, in.day, in.utHours);
  writeInPlace(line, OBSERVER_COLUMN, in.observer);
  writeInPlace(line, STAR_COLUMN, in.star);
  return {withoutTrailingBlanks(std::move(line)), date.utHours};
}

std::string buildListLine(std::string_view firstColumn, float utHours, float brightness,
                          std::string_view estimate1, ObservationKind kind) {
  const float hours = floorOf(utHours);
  const float minutes = static_cast<float>(toInteger(60 * (utHours - hours)));
  std::string line = " " + formatWithMask("\\        \\  ## ## ##.##  \\      \\",
                                          {std::string(firstColumn), hours, minutes, brightness,
                                           std::string(estimate1)});
  line.resize(LIST_LINE_LENGTH, ' ');
  if (kind == ObservationKind::NEGATIVE) line[LIST_NEGATIVE_COLUMN - LIST_LINE_COLUMN] = '<';
  // A CCD observation, and one still waiting for its format, has no brightness: its row
  // shows none, as its output line does.
  if (kind == ObservationKind::CCD || kind == ObservationKind::EXTENDED_PENDING)
    line.replace(LIST_BRIGHTNESS_COLUMN - LIST_LINE_COLUMN, LIST_BRIGHTNESS_WIDTH, LIST_BRIGHTNESS_WIDTH, ' ');
  return line;
}

}  // namespace zorlog
