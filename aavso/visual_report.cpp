/*
 * Builds the header and observation lines of a report, without line ends. reportLine joins fields
 * without escaping, so a line splits back into eight only if delimiterFault returned an empty text
 * for the delimiter and fieldHolding found it in no field.
 */
#include "aavso/visual_report.h"

namespace zorlog {

std::string delimiterFault(const std::string& delimiter) {
  // The length comes first: it covers the empty text, so delimiter[0] exists below.
  if (delimiter.size() != 1) return "the delimiter must be one character";
  const unsigned char c = static_cast<unsigned char>(delimiter[0]);
  if (c < FIRST_PRINTABLE || c > LAST_PRINTABLE)
    return "the delimiter must be a printable ASCII character";
  if (c == ' ') return "the delimiter cannot be the blank";
  if (c == '#') return "the delimiter cannot be \"#\", which begins the header lines";
  return "";
}

std::vector<std::string> reportHeader(const std::string& observerCode, char delimiter) {
  return {"#TYPE=Visual",
          "#OBSCODE=" + observerCode,
          std::string("#SOFTWARE=") + REPORT_SOFTWARE,
          std::string("#DELIM=") + delimiter,
          "#DATE=JD",
          "#OBSTYPE=Visual"};
}

std::string reportLine(const VisualObservation& o, char delimiter) {
  const auto fields = o.fields();
  std::string line = fields[0];
  for (size_t i = 1; i < fields.size(); ++i) line += delimiter + fields[i];
  return line;
}

// Index 0 is a real hit, the NAME field; only nullopt means that no field holds the delimiter.
std::optional<size_t> fieldHolding(const VisualObservation& o, char delimiter) {
  const auto fields = o.fields();
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].find(delimiter) != std::string::npos) return i;
  return std::nullopt;
}

}  // namespace zorlog
