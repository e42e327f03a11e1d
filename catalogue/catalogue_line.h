// The record line the comparison-star editor writes for a star: the name in columns 1-12,
// then one comparison field of 10 columns for every entry that holds a magnitude.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/star_catalogue.h"

namespace zorlog {

// A magnitude as the editor keeps and writes it: 5 characters, padded with blanks.
constexpr int MAGNITUDE_COLUMNS = 5;

// The magnitudes being edited, entries 1..36 (entry 0 is not used). An entry whose text
// has the value 0 (all blanks included) holds no comparison star.
using WorkingMagnitudes = std::array<std::string, COMPARISON_SLOTS + 1>;

// `text` padded with blanks or cut to MAGNITUDE_COLUMNS characters.
std::string magnitudeColumns(std::string text);

// Whether the editor may take `text` as a magnitude: blanks alone (no comparison star), or
// at most MAGNITUDE_COLUMNS characters of digits with one point at most ("9", "8.5",
// "10.25"), blanks around them allowed. Anything else ("8.8.6", "8 6", "9a") the catalogue
// would read as another magnitude than typed.
bool isMagnitudeText(std::string_view text);

// The line of star `name` (padded to 12 columns): for each entry 1, 2, ..., 36 in this
// order whose magnitude has a value other than 0 (entries 15 and 22 never), the next
// comparison field, a one-letter identifier followed by a blank or a two-letter one, then
// the 5 characters of the magnitude. `chosenMark` stands in field column 8 after a
// one-letter and in column 9 after a two-letter identifier, but only for an entry whose
// mark in `marks` is MARK_UNSET, MARK_NUMERIC or MARK_LETTERS; an entry that had no mark
// (MARK_NONE) gets a blank. Trailing blanks are removed, so a star without comparison
// stars is its name alone.
std::string catalogueLine(const std::string& name, const WorkingMagnitudes& magnitudes,
                          const ComparisonTable& marks, unsigned char chosenMark);

}  // namespace zorlog
