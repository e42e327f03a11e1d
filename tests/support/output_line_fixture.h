// Output lines of the group's format written by hand for tests, field by field at the
// columns the program writes them to.
#pragma once

#include <string>
#include <vector>

namespace zorlog {

// A text and the column (from 1) it starts in.
struct LineField {
  int column;
  std::string text;
};

// The fields written into 150 blanks in order, a later one over an earlier one, and the
// trailing blanks removed.
std::string outputLineOf(const std::vector<LineField>& fields);

// A line with the usual fields: the estimates from column 65, the Julian Date at 11, the
// brightness (with its "<") at 25, the UT date "yyyy-mm-dd.fff" at 35, the observer at 55,
// and the star at 1 last, so that a name of more than 10 characters covers the start of
// the Julian Date.
std::string handWrittenOutputLine(const std::string& star, const std::string& julianDate,
                                  const std::string& brightness, const std::string& utDate,
                                  const std::string& observer, const std::string& estimates);

}  // namespace zorlog
