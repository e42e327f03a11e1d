/*
 * Places texts by column on a blank line of fixed width, where list order decides which text wins
 * an overlap.
 */
#include "tests/support/output_line_fixture.h"

#include <algorithm>

namespace zorlog {

std::string outputLineOf(const std::vector<LineField>& fields) {
  std::string line(150, ' ');
  for (const LineField& f : fields) {
    const size_t start = static_cast<size_t>(f.column - 1);
    // A text is cut at column 150 so that the line cannot grow: from column 148 only three
    // characters fit. A column past the end, or 0, which wraps to a huge start, writes nothing.
    if (start < line.size()) line.replace(start, std::min(f.text.size(), line.size() - start), f.text);
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string handWrittenOutputLine(const std::string& star, const std::string& julianDate,
                                  const std::string& brightness, const std::string& utDate,
                                  const std::string& observer, const std::string& estimates) {
  return outputLineOf({{65, estimates},
                       {11, julianDate},
                       {25, brightness},
                       {35, utDate},
                       {55, observer},
                       {1, star}});
}

}  // namespace zorlog
