// One observation of an AAVSO visual report, made from one output line of the group's
// files and the comparison-star catalogue.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "files/output_line_reader.h"
#include "files/star_catalogue.h"

namespace zorlog {

// The text of a field nothing can be said about.
inline constexpr const char* NOT_AVAILABLE = "na";

// The eight fields of one observation, in the order of the report line.
struct VisualObservation {
  std::string name;         // the star
  std::string date;         // the Julian Date as the line gives it
  std::string magnitude;    // "8.80", "<11.50"
  std::string commentCode;  // "K", or ": K" for an uncertain estimate
  std::string comp1;        // labels of the comparison stars, or "na"
  std::string comp2;
  std::string chart;
  std::string notes;        // the estimate texts as the line gives them, or "na"

  std::array<std::string, 8> fields() const {
    return {name, date, magnitude, commentCode, comp1, comp2, chart, notes};
  }
};

// The names of the fields, in the same order.
inline constexpr std::array<const char*, 8> FIELD_NAMES = {
    "NAME", "DATE", "MAGNITUDE", "COMMENTCODE", "COMP1", "COMP2", "CHART", "NOTES"};

// Plain ASCII as the report allows it: the codes 32 (the blank) to 126.
constexpr unsigned char FIRST_PRINTABLE = 32;
constexpr unsigned char LAST_PRINTABLE = 126;
bool isPlainAscii(const std::string& text);

// The label of a comparison star of magnitude m: m times ten without a point, rounded to
// a whole number (8.5 gives "85", 11.0 gives "110"). A magnitude above 20 is in tenths
// already, as everywhere in the group's notation ("85" is 8.5). "na" for no magnitude.
std::string comparisonLabel(float magnitude);

// Either the observation, or why the line gives none.
struct LineConversion {
  std::optional<VisualObservation> observation;
  std::string skipped;  // the reason, when there is no observation
};

// The observation of one line:
// - MAGNITUDE is the line's brightness, "<" in front for a fainter-than estimate. A line
//   without a brightness (CCD, or an extended format never finished) gives none.
// - COMMENTCODE is "K" (the group's charts are not the AAVSO's), ": K" when any estimate
//   text ends with the uncertainty mark " :".
// - COMP1 and COMP2 are the comparison stars of the first estimate text, read by the
//   group's estimate rules: identifiers become magnitudes through the star's comparison
//   stars in `catalogue`, a text in magnitudes (as typed, or as a star with magnitude
//   labels on its chart rewrites it: "6.4-2V3-7.0") gives them itself. A text that names
//   one star gives COMP2 "na"; a text the rules do not accept (Argelander, own format,
//   fainter-than) gives "na" for both.
// - NOTES is the whole estimate text, so that nothing of the observation is lost.
// A first estimate text in letters for a star the catalogue lacks gives no observation:
// its comparison stars cannot be read (the catalogue is not the one it was typed with).
// So does a line with a field that is not plain ASCII (codes 32 to 126).
LineConversion observationFromLine(const OutputLineFields& line, const StarCatalogue& catalogue,
                                   const std::string& chart);

}  // namespace zorlog
