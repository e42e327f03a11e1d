// The AAVSO Visual File Format: a header of "#" lines, then one observation per line with
// its eight fields joined by the delimiter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aavso/visual_observation.h"

namespace zorlog {

// The name the report gives as its software, before the program's version.
inline constexpr const char* REPORT_SOFTWARE_NAME = "zorlog-aavso";

// The delimiters a report can have: those the format suggests, and the tab. The AAVSO's
// reading software takes the delimiter as a pattern, so a character such as "|" would
// split the lines at every character; these four split as meant either way.
inline constexpr char DEFAULT_DELIMITER = ',';
inline constexpr char TAB_DELIMITER = '\t';
inline constexpr const char* DELIMITER_CHOICES = ", ; ! or tab";

// The delimiter an option value names: ",", ";", "!", or "tab" (also a tab character)
// for the tab. None for any other.
std::optional<char> delimiterNamed(std::string_view text);

// How the header writes the delimiter: the character itself, "tab" for the tab.
std::string delimiterHeaderText(char delimiter);

// What stands in NOTES for the delimiter, which no field may hold: a blank for the tab,
// "/" for the others.
char delimiterStandIn(char delimiter);

// The header lines: type, observer code, software with `version`, delimiter, date and
// observation type.
std::vector<std::string> reportHeader(const std::string& observerCode, const std::string& version,
                                      char delimiter);

// The line that hands the observations after it to another observer.
std::string observerCodeLine(const std::string& observerCode);

// The fields of `o` joined by `delimiter`; a delimiter in NOTES is written as its
// stand-in. No other field may hold it (see fieldHolding).
std::string reportLine(const VisualObservation& o, char delimiter);

// The first field of `o` but NOTES that holds `delimiter` (its index in the line), if
// any: such a line would not split back into its fields.
std::optional<size_t> fieldHolding(const VisualObservation& o, char delimiter);

}  // namespace zorlog
