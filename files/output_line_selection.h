// Which of the output lines in the group's files a program takes, and the reading of such
// files line by line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "files/output_line_reader.h"

namespace zorlog {

struct LineSelection {
  std::optional<std::string> star;          // only this star; letter case does not matter
  std::optional<double> fromJulianDate;     // only from this Julian Date on
  std::optional<double> toJulianDate;       // only up to this one
  std::vector<std::string> observers;       // only these observers (letter case aside); all when empty
};

// The Julian Date of a line as a number.
double julianDateValue(const OutputLineFields& fields);

bool isSelected(const LineSelection& selection, const OutputLineFields& fields);

// Every line of `file` (numbered from 1) that is not blank, read as an output line. A line of
// blanks (an editor's last line, say) holds nothing and is passed over.
void forEachOutputLine(InputFile& file,
                       const std::function<void(int number, const OutputLineReading&)>& take);

}  // namespace zorlog
