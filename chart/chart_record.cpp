/*
 * Makes a chart answer into a catalogue record, and the record into its catalogue line.
 * chartRecord() checks the chart id and the name, sorts the stars by V, cuts them to the limit and
 * hands out identifiers; chartRecordLine() goes back from each identifier to its slot. An answer
 * that cannot be used gives a fault and no record.
 */
#include "chart/chart_record.h"

#include <algorithm>

#include "catalogue/catalogue_line.h"
#include "catalogue/editor_grid.h"
#include "catalogue/star_catalogue.h"
#include "platform/cp437.h"
#include "tools/pairings.h"

namespace zorlog {

namespace {

// The characters a name must not hold: the catalogue's record would read back otherwise
// (a comma, a double quote, a line end), and the charts file splits its lines at "=".
bool breaksFiles(unsigned char c) { return c < 32 || c == 127 || c == '"' || c == ',' || c == '='; }

// A text of blanks alone becomes empty, which chartRecord() then refuses as a star without a name.
std::string withoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

RecordBuilding chartRecord(const ChartAnswer& answer, const std::string& name) {
  ChartRecord record;
  // The charts file must stay readable for zorlog-aavso.
  if (const std::string fault = chartFault(answer.chartId); !fault.empty()) return {std::nullopt, fault};
  record.chartId = answer.chartId;
  record.nameGiven = withoutBlanksAround(name.empty() ? answer.star : name);
  const std::optional<std::string> codes = cp437TextFromUtf8(record.nameGiven);
  if (!codes) return {std::nullopt, "the star name \"" + record.nameGiven + "\" holds characters the catalogue cannot hold"};
  if (codes->empty()) return {std::nullopt, "the star has no name"};
  if (std::any_of(codes->begin(), codes->end(), [](char c) { return breaksFiles(static_cast<unsigned char>(c)); }))
    return {std::nullopt, "the star name \"" + cp437TextUtf8(*codes) +
                              "\" holds a control character, a double quote, a comma or \"=\", which the catalogue "
                              "and the charts file cannot hold"};
  // Cut after the conversion, where a character is one byte; cutting the UTF-8 text could split a
  // letter such as é.
  record.name = codes->substr(0, NAME_COLUMNS);
  record.name.erase(record.name.find_last_not_of(' ') + 1);
  record.nameCut = codes->size() > static_cast<size_t>(NAME_COLUMNS);

  // Pointers into answer.photometry, which is not changed while they are in use.
  std::vector<const ChartStar*> withV;
  for (const ChartStar& star : answer.photometry) {
    if (star.v) {
      withV.push_back(&star);
    } else {
      ++record.withoutV;
    }
  }
  if (withV.empty())
    return {std::nullopt, "chart " + answer.chartId + " has no comparison star with a V magnitude"};
  // Brightest first; stars of the same magnitude in the answer's order.
  std::stable_sort(withV.begin(), withV.end(), [](const ChartStar* a, const ChartStar* b) { return *a->v < *b->v; });
  if (withV.size() > RECORD_STARS_LIMIT) {
    // Counted before resize() shortens the list; as the faintest stand last, they are the ones
    // dropped.
    record.faintestLeftOut = withV.size() - RECORD_STARS_LIMIT;
    withV.resize(RECORD_STARS_LIMIT);
  }
  int entry = 1;
  for (const ChartStar* star : withV) {
    // Passes over a slot that is not shown; the slot after it is taken without a test of its own.
    if (!isShownEntry(entry)) ++entry;
    record.stars.push_back({identifierOfSlot(entry), star->label, labelMagnitude(star->label).value_or(""), *star->v,
                            star->auid});
    ++entry;
  }
  return {std::move(record), ""};
}

// The name is a parameter because an import writes the catalogue's own spelling, which may differ
// from record.name.
std::string chartRecordLine(const std::string& name, const ChartRecord& record) {
  WorkingMagnitudes magnitudes;
  for (const RecordStar& star : record.stars) {
    const std::optional<int> entry = slotOfIdentifier(star.identifier);
    if (entry) magnitudes[static_cast<size_t>(*entry)] = magnitudeColumns(star.magnitudeText);
  }
  return catalogueLine(name, magnitudes, ComparisonTable{}, MARK_NUMERIC);
}

}  // namespace zorlog
