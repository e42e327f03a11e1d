// Fuzz target: the chart service's answer that zorlog-chart reads, on arbitrary bytes: read,
// made into its record and that record's line, and the line read back by the catalogue's
// decoder. Besides crashes and the sanitizers' findings it stops on a record of more than
// 34 comparison stars or a name over 12 columns, on a star whose magnitude text is not its
// label's, and on a line that decodes to other magnitudes or marks than the record's.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/star_catalogue.h"
#include "chart/chart_answer.h"
#include "chart/chart_record.h"

namespace {

using namespace zorlog;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ChartReading reading = readChartAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reading.answer) {
    check(!reading.fault.empty() && reading.fault.find('\n') == std::string::npos);
    return 0;
  }
  const RecordBuilding building = chartRecord(*reading.answer);
  if (!building.record) return 0;
  const ChartRecord& r = *building.record;
  check(r.stars.size() <= RECORD_STARS_LIMIT && r.name.size() <= static_cast<size_t>(NAME_COLUMNS));
  StarCatalogue catalogue;
  check(addCatalogueRecord(catalogue, chartRecordLine(r.name, r)));
  check(catalogue.name(1) == r.name);
  ComparisonTable table;
  decodeComparisonStars(catalogue.comparisonText(1), table);
  for (const RecordStar& star : r.stars) {
    check(labelMagnitude(star.label) == star.magnitudeText);
    const std::optional<int> entry = slotOfIdentifier(star.identifier);
    check(entry && *entry != 15 && *entry != 22);
    check(table[*entry].mark == MARK_NUMERIC);
    check(table[*entry].magnitudeText.substr(0, star.magnitudeText.size()) == star.magnitudeText);
  }
  return 0;
}
