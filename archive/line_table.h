// A stored line as a row of the tables for other programs: what lines --format gives, and
// the web pages' downloads and JSON read the same fields.
#pragma once

#include <string>
#include <vector>

#include "observations/output_line_reader.h"
#include "tools/table_output.h"

namespace zorlog {

// The columns of a stored line in the machine-readable forms.
extern const std::vector<std::string> LINE_COLUMNS;

// The row of a stored line under LINE_COLUMNS.
std::vector<TableCell> lineRow(const std::string& text);

// The UT date of a line's fields as the tables give it ("2021-03-15.875").
inline std::string utDateOf(const OutputLineFields& f) { return f.utDate + f.dayFraction; }

}  // namespace zorlog
