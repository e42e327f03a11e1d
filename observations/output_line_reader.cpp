#include "observations/output_line_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "catalogue/star_catalogue.h"
#include "observations/julian_date.h"

namespace zorlog {

namespace {

// Columns of the output line, counted from 1.
constexpr int LINE_WIDTH = 150;
constexpr int NAME_WIDTH = 10;        // columns the name has before the Julian Date
constexpr int JD_COLUMN = 11;         // "#######.###"
constexpr int JD_POINT_COLUMN = 18;
constexpr int JD_END_COLUMN = 21;
constexpr int BRIGHTNESS_COLUMN = 25;
constexpr int BRIGHTNESS_END_COLUMN = 33;  // the year starts at 34
constexpr int YEAR_COLUMN = 34;            // a blank and four digits
constexpr int DATE_END_COLUMN = 48;        // the day fraction ".###" ends here
constexpr int OBSERVER_COLUMN = 55;
constexpr int OBSERVER_END_COLUMN = 64;
constexpr int ESTIMATES_COLUMN = 65;

// Columns `from` to `to` of the line (fewer where it is shorter).
std::string_view columns(std::string_view line, int from, int to) {
  const size_t start = static_cast<size_t>(from - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<size_t>(to - from + 1));
}

char columnAt(std::string_view line, int column) {
  const size_t i = static_cast<size_t>(column - 1);
  return i < line.size() ? line[i] : ' ';
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(withoutTrailingBlanks(text.substr(first)));
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return DAYS[month - 1];
}

// A brightness as the mask writes it: digits with a point, perhaps a "-"; a "%" in front
// when the whole part did not fit its columns (the number follows in full).
bool readsAsBrightness(std::string_view& text) {
  if (!text.empty() && text[0] == '%') text.remove_prefix(1);
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t point = text.find('.', i);
  if (point == std::string_view::npos) return false;
  const std::string_view whole = text.substr(i, point - i);
  const std::string_view fraction = text.substr(point + 1);
  return (whole.empty() || allDigits(whole)) && allDigits(fraction);
}

OutputLineViewReading fault(std::string text) { return {std::nullopt, std::move(text)}; }

// The steps of readOutputLine: each reads its columns of `line` into `f`, or gives why the
// line is not one (the empty text when it read).

// The UT date: " yyyy-mm-dd.fff".
std::string readUtDate(std::string_view line, OutputLineView& f) {
  const std::string_view dateText = columns(line, YEAR_COLUMN, DATE_END_COLUMN);
  const std::string_view yearText = columns(line, YEAR_COLUMN + 1, YEAR_COLUMN + 4);
  const std::string_view monthText = columns(line, 40, 41);
  const std::string_view dayText = columns(line, 43, 44);
  const std::string_view fractionDigits = columns(line, 46, 48);
  const bool dateShaped = columnAt(line, YEAR_COLUMN) == ' ' && allDigits(yearText) &&
                          columnAt(line, 39) == '-' && allDigits(monthText) &&
                          columnAt(line, 42) == '-' && allDigits(dayText) &&
                          columnAt(line, 45) == '.' && allDigits(fractionDigits);
  if (dateShaped) {
    f.year = digitsValue(yearText);
    f.month = digitsValue(monthText);
    f.day = digitsValue(dayText);
  }
  if (!dateShaped || f.month < 1 || f.month > 12 || f.day < 1 ||
      f.day > daysInMonth(f.year, f.month))
    return "the UT date \"" + trimmed(dateText) + "\" is not a date";
  // " yyyy-mm-dd" and ".fff" stand in the line as they are given.
  f.utDate = columns(line, YEAR_COLUMN + 1, 44);
  f.dayFraction = columns(line, 45, DATE_END_COLUMN);
  return {};
}

// The Julian Date, after the UT date, and with it the columns the star's name covers.
// Its fraction is the day fraction moved by half a day, and its whole part follows from
// the date: the day's number from noon on, the one before until noon. A fraction of .500
// may also stand for the next noon, rounded up from the last moments of the day.
std::string readJulianDate(std::string_view line, OutputLineView& f, int& nameColumns) {
  const std::string_view jdFraction = columns(line, JD_POINT_COLUMN + 1, JD_END_COLUMN);
  const std::string_view jdWhole = columns(line, JD_COLUMN, JD_POINT_COLUMN - 1);
  if (columnAt(line, JD_POINT_COLUMN) != '.' || !allDigits(jdFraction) ||
      !allDigits(jdWhole.substr(NAME_COLUMNS - NAME_WIDTH)))
    return "the Julian Date \"" + trimmed(columns(line, JD_COLUMN, JD_END_COLUMN)) +
           "\" does not read as a number";
  const int jdThousandths = digitsValue(jdFraction);
  const int dayThousandths = digitsValue(f.dayFraction.substr(1));
  const std::int64_t dayNumber = julianDayNumber(f.year, f.month, f.day);
  const std::int64_t expected = dayThousandths >= 500 ? dayNumber : dayNumber - 1;
  const std::int64_t candidates[] = {expected, expected + 1};
  const size_t candidateCount = jdThousandths == 500 ? 2 : 1;
  // The name is as long as the columns it covers: the fewest for which the rest of the
  // whole part agrees with the date. Names have at most NAME_COLUMNS characters.
  std::optional<int> covered;
  char digits[24];
  std::string_view whole;
  if ((jdThousandths + 500) % 1000 == dayThousandths) {
    for (int k = 0; k <= NAME_COLUMNS - NAME_WIDTH && !covered; ++k) {
      const std::string_view rest = jdWhole.substr(static_cast<size_t>(k));
      if (!allDigits(rest)) continue;
      for (size_t c = 0; c < candidateCount; ++c) {
        const std::string_view candidate(digits, std::to_chars(digits, digits + sizeof digits, candidates[c]).ptr);
        if (candidate.size() == jdWhole.size() && candidate.substr(static_cast<size_t>(k)) == rest) {
          covered = k;
          whole = candidate;
          break;
        }
      }
    }
  }
  if (!covered)
    return "the Julian Date \"" + trimmed(columns(line, JD_COLUMN, JD_END_COLUMN)) +
           "\" does not agree with the UT date " + std::string(f.utDate) + std::string(f.dayFraction);
  // The whole part has the 7 digits of its columns, the fraction 3.
  char* jd = f.julianDateText.data();
  std::copy(whole.begin(), whole.end(), jd);
  jd[whole.size()] = '.';
  std::copy(jdFraction.begin(), jdFraction.end(), jd + whole.size() + 1);
  nameColumns = NAME_WIDTH + *covered;
  return {};
}

// The brightness, which may be missing or "<" a limit.
std::string readBrightness(std::string_view line, OutputLineView& f) {
  const std::string_view asWritten =
      withoutTrailingBlanks(columns(line, BRIGHTNESS_COLUMN, BRIGHTNESS_END_COLUMN));
  std::string_view brightness = asWritten;
  if (brightness.empty()) {
    f.brightnessKind = LineBrightness::NONE;
    return {};
  }
  f.brightnessKind = LineBrightness::ESTIMATED;
  if (brightness[0] == '<') {
    f.brightnessKind = LineBrightness::FAINTER_THAN;
    brightness.remove_prefix(1);
  }
  // The wider of the two masks leaves a blank in front of 9.99.
  brightness.remove_prefix(std::min(brightness.find_first_not_of(' '), brightness.size()));
  if (!readsAsBrightness(brightness))
    return "the brightness \"" + std::string(asWritten) + "\" does not read as a number";
  f.brightness = brightness;
  return {};
}

}  // namespace

OutputLineViewReading readOutputLineInPlace(std::string_view rawLine) {
  const std::string_view line = withoutTrailingBlanks(rawLine);
  const int length = static_cast<int>(line.size());
  if (length < DATE_END_COLUMN)
    return fault("too short: " + std::to_string(length) + " columns, the UT date ends in column " +
                 std::to_string(DATE_END_COLUMN));
  if (length > LINE_WIDTH)
    return fault("longer than " + std::to_string(LINE_WIDTH) + " columns");

  OutputLineView f;
  if (std::string why = readUtDate(line, f); !why.empty()) return fault(std::move(why));
  int nameColumns = 0;
  if (std::string why = readJulianDate(line, f, nameColumns); !why.empty()) return fault(std::move(why));
  f.star = withoutTrailingBlanks(columns(line, 1, nameColumns));
  if (f.star.empty()) return fault("no star name");
  if (std::string why = readBrightness(line, f); !why.empty()) return fault(std::move(why));
  f.observer = withoutTrailingBlanks(columns(line, OBSERVER_COLUMN, OBSERVER_END_COLUMN));
  f.estimates = columns(line, ESTIMATES_COLUMN, LINE_WIDTH);
  return {f, {}};
}

OutputLineFields OutputLineView::fields() const {
  return {std::string(star),     std::string(julianDate()), brightnessKind,
          std::string(brightness), year, month, day, std::string(utDate), std::string(dayFraction),
          std::string(observer), std::string(estimates)};
}

OutputLineReading readOutputLine(std::string_view line) {
  OutputLineViewReading reading = readOutputLineInPlace(line);
  if (!reading.line) return {std::nullopt, std::move(reading.fault)};
  return {reading.line->fields(), ""};
}

std::vector<std::string> estimateTexts(const std::string& estimates) {
  std::vector<std::string> texts;
  if (estimates.empty()) return texts;
  size_t start = 0;
  for (;;) {
    const size_t separator = estimates.find(", ", start);
    if (separator == std::string::npos) {
      texts.push_back(estimates.substr(start));
      return texts;
    }
    texts.push_back(estimates.substr(start, separator - start));
    start = separator + 2;
  }
}

bool isUncertain(std::string_view estimates) {
  // The texts as estimateTexts splits them.
  for (size_t start = 0; !estimates.empty();) {
    const size_t separator = estimates.find(", ", start);
    const std::string_view text = estimates.substr(start, separator == std::string_view::npos ? separator : separator - start);
    if (text.ends_with(" :")) return true;
    if (separator == std::string_view::npos) return false;
    start = separator + 2;
  }
  return false;
}

bool isUncertain(const OutputLineFields& fields) { return isUncertain(fields.estimates); }

}  // namespace zorlog
