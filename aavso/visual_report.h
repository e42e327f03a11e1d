// The AAVSO Visual File Format: a header of "#" lines, then one observation per line with
// its eight fields joined by the delimiter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aavso/visual_observation.h"

namespace zorlog {

// The name and version the report gives as its software.
inline constexpr const char* REPORT_SOFTWARE = "zorlog-aavso 1.0";

// Why `delimiter` cannot be a report's delimiter, or empty when it can: it must be one
// printable ASCII character, neither the blank nor "#".
std::string delimiterFault(const std::string& delimiter);

// The header lines: type, observer code, software, delimiter, date and observation type.
std::vector<std::string> reportHeader(const std::string& observerCode, char delimiter);

// The fields of `o` joined by `delimiter`.
std::string reportLine(const VisualObservation& o, char delimiter);

// The first field of `o` that holds `delimiter` (its index in the line), if any: such a
// line would not split back into its fields.
std::optional<size_t> fieldHolding(const VisualObservation& o, char delimiter);

}  // namespace zorlog
