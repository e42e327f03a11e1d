#include "observations/output_line_selection.h"

#include <algorithm>
#include <charconv>

#include "platform/dos_path.h"

namespace zorlog {

double julianDateValue(const OutputLineFields& fields) {
  double jd = 0;
  const std::string& text = fields.julianDate;
  std::from_chars(text.data(), text.data() + text.size(), jd);
  return jd;
}

double brightnessValue(const OutputLineFields& fields) {
  double magnitude = 0;
  const std::string& text = fields.brightness;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return magnitude;
}

bool isSelected(const LineSelection& selection, const OutputLineFields& fields) {
  if (selection.star && !sameNameIgnoringCase(fields.star, *selection.star)) return false;
  if (!selection.observers.empty() &&
      std::none_of(selection.observers.begin(), selection.observers.end(),
                   [&](const std::string& o) { return sameNameIgnoringCase(fields.observer, o); }))
    return false;
  if (selection.fromJulianDate || selection.toJulianDate) {
    const double jd = julianDateValue(fields);
    if (selection.fromJulianDate && jd < *selection.fromJulianDate) return false;
    if (selection.toJulianDate && jd > *selection.toJulianDate) return false;
  }
  return true;
}

}  // namespace zorlog
