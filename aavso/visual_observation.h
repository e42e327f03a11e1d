// One observation of an AAVSO visual report, made from one output line of the group's
// files and the comparison-star catalogue.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/star_catalogue.h"
#include "observations/output_line_reader.h"
#include "tools/pairings.h"

namespace zorlog {

// The text of a field nothing can be said about.
inline constexpr const char* NOT_AVAILABLE = "na";

// The comment codes: K for every observation (the group's charts are not the AAVSO's), Z
// added for an uncertain one. Several codes are written together.
inline constexpr const char* NON_AAVSO_CHART_CODE = "K";
inline constexpr const char* UNCERTAIN_CODE = "Z";

// What stands in NOTES for a character that is not plain ASCII.
inline constexpr char NOT_ASCII_STAND_IN = '?';

// Why the comparison labels of a line are left out although its estimate names them.
inline constexpr const char* LABELS_LEFT_OUT =
    "the catalogue no longer gives this brightness; comparison labels left out";

// The eight fields of one observation, in the order of the report line.
struct VisualObservation {
  std::string name;         // the star, as the AAVSO spells it
  std::string date;         // the Julian Date as the line gives it
  std::string magnitude;    // to the nearest tenth: "8.8", "<11.5"
  std::string commentCode;  // "K", or "KZ" for an uncertain estimate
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

// The label of a comparison star of magnitude m: m times ten without a point, rounded to
// a whole number (8.5 gives "85", 11.0 gives "110"). A magnitude above 20 is in tenths
// already, as everywhere in the group's notation ("85" is 8.5). "na" for no magnitude.
std::string comparisonLabel(float magnitude);

// A brightness as the output line writes it ("8.84", "10.95", "-0.35") to the nearest
// tenth, a 5 in the second decimal rounding away from zero: "8.8", "11.0", "-0.4". None
// for a text that is not digits with a point.
std::optional<std::string> magnitudeInTenths(std::string_view brightness);

// Either the observation, or why the line gives none.
struct LineConversion {
  std::optional<VisualObservation> observation;
  std::string skipped;  // the reason, when there is no observation
  bool labelsLeftOut = false;  // the estimate names comparison stars that no longer fit
};

// The observation of one line:
// - NAME the line's star in the AAVSO's spelling; a name that is not plain ASCII gives no
//   observation.
// - MAGNITUDE is the line's brightness to the nearest tenth, "<" in front for a
//   fainter-than estimate. A line without a brightness (CCD, or an extended format never
//   finished) gives none.
// - COMMENTCODE is "K", "KZ" when any estimate text ends with the uncertainty mark " :".
// - COMP1 and COMP2 are the comparison stars of the first estimate text, read by the
//   group's estimate rules: identifiers become magnitudes through the star's comparison
//   stars in `catalogue`, a text in magnitudes (as typed, or as a star with magnitude
//   labels on its chart rewrites it: "6.4-2V3-7.0") gives them itself. A text that names
//   one star gives COMP2 "na"; a fainter-than estimate gives COMP1 the star it names. A
//   text the rules do not accept (Argelander, own format) gives "na" for both. The labels
//   are written only when the estimates, read again with `catalogue`, give the line's
//   brightness: otherwise the catalogue has changed since, both are "na" and
//   `labelsLeftOut` is set.
// - NOTES is the whole estimate text, so that nothing of the observation is lost; a
//   character that is not plain ASCII is written "?".
// A first estimate text in letters for a star the catalogue lacks gives no observation:
// its comparison stars cannot be read (the catalogue is not the one it was typed with).
LineConversion observationFromLine(const OutputLineFields& line, const StarCatalogue& catalogue,
                                   const std::string& chart);

}  // namespace zorlog
