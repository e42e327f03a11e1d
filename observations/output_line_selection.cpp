/*
 * Decides whether an output line passes a selection by star, observers and a range of Julian
 * Dates. Lines with their own text and lines read in place are both reduced to views and go
 * through one shared test, so the two forms cannot be judged differently.
 */
#include "observations/output_line_selection.h"

#include <algorithm>
#include <charconv>

#include "platform/dos_path.h"

namespace zorlog {

namespace {

// from_chars leaves the value alone when it finds no number, so an empty brightness gives 0. It
// ignores the locale and stops at the first character that does not fit.
double numberOf(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// All conditions given must hold. Both date limits are inclusive, and the Julian Date is converted
// only when one is set.
bool selected(const LineSelection& selection, std::string_view star, std::string_view observer,
              std::string_view julianDate) {
  if (selection.star && !sameNameIgnoringCase(star, *selection.star)) return false;
  if (!selection.observers.empty() &&
      std::none_of(selection.observers.begin(), selection.observers.end(),
                   [&](const std::string& o) { return sameNameIgnoringCase(observer, o); }))
    return false;
  if (selection.fromJulianDate || selection.toJulianDate) {
    const double jd = numberOf(julianDate);
    if (selection.fromJulianDate && jd < *selection.fromJulianDate) return false;
    if (selection.toJulianDate && jd > *selection.toJulianDate) return false;
  }
  return true;
}

}  // namespace

double julianDateValue(const OutputLineFields& fields) { return numberOf(fields.julianDate); }
double julianDateValue(const OutputLineView& line) { return numberOf(line.julianDate()); }

double brightnessValue(const OutputLineFields& fields) { return numberOf(fields.brightness); }
double brightnessValue(std::string_view brightness) { return numberOf(brightness); }

bool isSelected(const LineSelection& selection, const OutputLineFields& fields) {
  return selected(selection, fields.star, fields.observer, fields.julianDate);
}

bool isSelected(const LineSelection& selection, const OutputLineView& line) {
  return selected(selection, line.star, line.observer, line.julianDate());
}

}  // namespace zorlog
