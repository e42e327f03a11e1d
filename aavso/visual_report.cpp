/*
 * Writes the header and observation lines of a report and maps the delimiter between its option,
 * header and character forms. reportLine cleans the delimiter out of NOTES alone, so a caller has
 * to ask fieldHolding first whether another field contains it.
 */
#include "aavso/visual_report.h"

#include <algorithm>

namespace zorlog {

namespace {

// Must match the place of notes in VisualObservation::fields(); both functions that treat NOTES
// apart rely on it.
constexpr size_t NOTES_FIELD = 7;

}  // namespace

std::optional<char> delimiterNamed(std::string_view text) {
  if (text == "," || text == ";" || text == "!") return text[0];
  if (text == "tab" || text == "\t") return TAB_DELIMITER;
  return std::nullopt;
}

std::string delimiterHeaderText(char delimiter) {
  return delimiter == TAB_DELIMITER ? std::string("tab") : std::string(1, delimiter);
}

char delimiterStandIn(char delimiter) { return delimiter == TAB_DELIMITER ? ' ' : '/'; }

std::vector<std::string> reportHeader(const std::string& observerCode, const std::string& version,
                                      char delimiter) {
  return {"#TYPE=Visual",
          observerCodeLine(observerCode),
          std::string("#SOFTWARE=") + REPORT_SOFTWARE_NAME + " " + version,
          "#DELIM=" + delimiterHeaderText(delimiter),
          "#DATE=JD",
          "#OBSTYPE=Visual"};
}

std::string observerCodeLine(const std::string& observerCode) { return "#OBSCODE=" + observerCode; }

std::string reportLine(const VisualObservation& o, char delimiter) {
  // A copy, so the observation keeps its original notes.
  auto fields = o.fields();
  std::replace(fields[NOTES_FIELD].begin(), fields[NOTES_FIELD].end(), delimiter,
               delimiterStandIn(delimiter));
  std::string line = fields[0];
  for (size_t i = 1; i < fields.size(); ++i) line += delimiter + fields[i];
  return line;
}

std::optional<size_t> fieldHolding(const VisualObservation& o, char delimiter) {
  const auto fields = o.fields();
  // NOTES is skipped because reportLine replaces the delimiter there.
  for (size_t i = 0; i < fields.size(); ++i)
    if (i != NOTES_FIELD && fields[i].find(delimiter) != std::string::npos) return i;
  return std::nullopt;
}

}  // namespace zorlog
