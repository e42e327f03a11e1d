/*
 * Builds a star's fixed-column record from its name, the edited magnitudes and the marks decoded
 * earlier; catalogueLine pads each magnitude through magnitudeColumns but does not check it, which
 * is isMagnitudeText's part.
 */
#include "catalogue/catalogue_line.h"

#include "catalogue/editor_grid.h"
#include "common/numbers.h"

namespace zorlog {

std::string magnitudeColumns(std::string text) {
  text.resize(MAGNITUDE_COLUMNS, ' ');
  return text;
}

bool isMagnitudeText(std::string_view text) {
  if (text.size() > MAGNITUDE_COLUMNS) return false;
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return true;
  // A blank between digits stays in the trimmed part, so "8 6" reaches isPlainDecimal whole and is
  // refused.
  return isPlainDecimal(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string catalogueLine(const std::string& name, const WorkingMagnitudes& magnitudes,
                          const ComparisonTable& marks, unsigned char chosenMark) {
  std::string line = name;
  if (line.size() < NAME_COLUMNS) line.resize(NAME_COLUMNS, ' ');
  for (int entry = 1; entry <= COMPARISON_SLOTS; ++entry) {
    if (!isShownEntry(entry) || textToNumber(magnitudes[static_cast<size_t>(entry)]) == 0) continue;
    const unsigned char previousMark = marks[entry].mark;
    const char mark = previousMark == MARK_NONE ? ' ' : static_cast<char>(chosenMark);
    const std::string identifier = identifierOfSlot(entry);
    const std::string magnitude = magnitudeColumns(magnitudes[static_cast<size_t>(entry)]);
    // Field columns: 1-2 identifier, 3-7 magnitude, 8 and 9 mark or blank, 10 blank.
    if (identifier.size() == 1) {
      // Both forms fill 10 columns, 1+1+5+1+2 here and 2+5+1+1+1 below, which keeps the next field
      // aligned.
      line += identifier + " " + magnitude + mark + "  ";
    } else {
      line += identifier + magnitude + " " + mark + " ";
    }
  }
  // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace zorlog
