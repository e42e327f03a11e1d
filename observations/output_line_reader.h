// Reading back one output line of the group's format (the lines of the export, backup and
// rescue files) into its fields, by the columns the line is built with:
//
//   1-      the star name (a name longer than 10 characters runs over the start of the
//           Julian Date)
//   11-21   the Julian Date, "#######.###"
//   25-     the brightness with 2 decimals; "<" in column 25 for a fainter-than estimate;
//           blank when the observation has none
//   34-48   the UT date: a blank, the year, "-", month, "-", day, and the fraction of the
//           UT day ".###"
//   55-64   the observer
//   65-150  the estimate texts, joined by ", "
//
// The digits of the Julian Date that a long star name covers are restored from the UT date,
// which always agrees with them: so the Julian Date is given whole for every line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorlog {

// What the brightness columns tell about the observation. The line does not say more about
// its kind: a brightness comes from the group's notation, an Argelander estimate or an own
// format alike, and a CCD observation looks like one whose extended format was never
// finished.
enum class LineBrightness {
  ESTIMATED,     // a brightness
  FAINTER_THAN,  // "<" and the brightness of the faintest comparison star still seen
  NONE,          // no brightness: CCD, or an extended format not finished
};

// How the tools name the observer of a line whose observer column is blank, wherever a
// code of the group is given for it ("--obscode -=CODE", "--observer -").
inline constexpr const char* BLANK_OBSERVER = "-";

struct OutputLineFields {
  std::string star;         // trailing blanks removed
  std::string julianDate;   // "2451545.375", whole even under a long star name
  LineBrightness brightnessKind = LineBrightness::NONE;
  std::string brightness;   // "8.80", "12.30" (no "<"); empty for NONE
  int year = 0;
  int month = 0;
  int day = 0;
  std::string utDate;       // "2000-01-01"
  std::string dayFraction;  // ".875": the fraction of the UT day
  std::string observer;     // trailing blanks removed: empty when the column is blank
  std::string estimates;    // the estimate texts as they stand from column 65
};

// Either the fields, or why the line cannot be read.
struct OutputLineReading {
  std::optional<OutputLineFields> fields;
  std::string fault;  // empty when the line was read
};

// The same fields read in place: views of the line's own text (valid as long as it is),
// and the Julian Date, whose digits a long star name covers, restored beside them. Reading
// a line so takes no memory of its own.
struct OutputLineView {
  std::string_view star;
  LineBrightness brightnessKind = LineBrightness::NONE;
  std::string_view brightness;
  int year = 0;
  int month = 0;
  int day = 0;
  std::string_view utDate;
  std::string_view dayFraction;
  std::string_view observer;
  std::string_view estimates;
  // "#######.###"
  static constexpr size_t JULIAN_DATE_LENGTH = 11;
  std::array<char, JULIAN_DATE_LENGTH> julianDateText{};
  std::string_view julianDate() const { return {julianDateText.data(), julianDateText.size()}; }

  // The fields as text of their own.
  OutputLineFields fields() const;
};

// Either the line's fields in place, or why the line cannot be read.
struct OutputLineViewReading {
  std::optional<OutputLineView> line;
  std::string fault;  // empty when the line was read
};

// Reads one line (without its line end) as readOutputLine does, in place.
OutputLineViewReading readOutputLineInPlace(std::string_view line);

// Reads one line (without its line end). Trailing blanks carry no meaning. A line is refused
// when it is shorter than the UT date or longer than 150 columns, when its UT date is not a
// date, when its Julian Date does not read as a number or does not agree with the UT date,
// when it has no star name, or when its brightness does not read as a number.
OutputLineReading readOutputLine(std::string_view line);

// The estimate texts of a line, split where the line joins them (", "). Empty for an empty
// text. An accepted text of the group's notation never holds ", " in the part the rules
// read, so its first piece reads as the first estimate part did.
std::vector<std::string> estimateTexts(const std::string& estimates);

// Whether an estimate text of the line ends with the uncertainty mark " :".
bool isUncertain(const OutputLineFields& fields);
bool isUncertain(std::string_view estimates);

}  // namespace zorlog
