// What a chart of the AAVSO's becomes in the catalogue: the star's record with the chart's
// comparison stars, brightest first, under the identifiers the comparison-star editor
// offers, each with the magnitude of its chart label and the numeric mark (the chart names
// its stars by their magnitudes, so the output line shows magnitudes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_answer.h"

namespace zorlog {

// The most comparison stars a record holds: the editor's 36 entries without O and V.
inline constexpr size_t RECORD_STARS_LIMIT = 34;

// One comparison star as it enters the catalogue.
struct RecordStar {
  std::string identifier;     // "A" ... "Z" without O and V, "ZA" ... "ZE", "AA" ... "AE"
  std::string label;          // the chart's label, "85"
  std::string magnitudeText;  // what the record holds, "8.5"
  double v = 0;               // the V magnitude of the photometry
  std::string auid;
};

struct ChartRecord {
  std::string chartId;
  std::string name;          // in the catalogue's character codes, at most 12 characters
  std::string nameGiven;     // the name asked for, in UTF-8, before it was cut
  bool nameCut = false;      // it was longer than the record's 12 columns
  std::vector<RecordStar> stars;
  size_t withoutV = 0;         // comparison stars of the chart without a V magnitude: left out
  size_t faintestLeftOut = 0;  // beyond RECORD_STARS_LIMIT: left out
};

struct RecordBuilding {
  std::optional<ChartRecord> record;
  std::string fault;  // why there is none
};

// The record of `answer`'s star, named `name` (UTF-8; empty: the answer's own). Refused: a
// name with a character the catalogue's code page lacks, or one that the catalogue file or
// the charts file cannot hold (a control character, a double quote, a comma, "="), an
// empty one, a chart identifier that the charts file cannot hold (chartFault), and a chart
// without a comparison star that has a V magnitude.
RecordBuilding chartRecord(const ChartAnswer& answer, const std::string& name = "");

// The catalogue line of the record's comparison stars under `name` (the catalogue's own
// spelling of an existing star), as the editor writes it.
std::string chartRecordLine(const std::string& name, const ChartRecord& record);

}  // namespace zorlog
