// Which of the output lines in the group's files a program takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "observations/output_line_reader.h"

namespace zorlog {

struct LineSelection {
  std::optional<std::string> star;          // only this star; letter case does not matter
  std::optional<double> fromJulianDate;     // only from this Julian Date on
  std::optional<double> toJulianDate;       // only up to this one
  std::vector<std::string> observers;       // only these observers (letter case aside); all when empty
};

// The Julian Date of a line as a number.
double julianDateValue(const OutputLineFields& fields);
// The brightness of a line as a number (for a fainter-than estimate its limit); 0 for a line
// without one.
double brightnessValue(const OutputLineFields& fields);

bool isSelected(const LineSelection& selection, const OutputLineFields& fields);

// The same of a line read in place.
double julianDateValue(const OutputLineView& line);
// A brightness's text ("8.80") as a number; 0 for none.
double brightnessValue(std::string_view brightness);
bool isSelected(const LineSelection& selection, const OutputLineView& line);

}  // namespace zorlog
