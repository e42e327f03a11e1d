// The report of a large group file: 100,000 output lines of five observers, each under its
// own code, with every estimate read again through the notation rules for its comparison
// labels. And the cost of one line's observation, by the kind of its estimate.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "aavso/visual_observation.h"
#include "catalogue/star_catalogue.h"
#include "observations/output_line_reader.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

constexpr int LINES = 100000;

std::string catalogueText() {
  return catalogueFileText({catalogueRecord(
      "SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}, {"ZB", "11.6", '!'}})});
}

// Three kinds of line in turn: letters between two stars, two estimates, fainter than.
const std::vector<std::string>& kinds() {
  static const std::vector<std::string> lines = {
      handWrittenOutputLine("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "ABC", "A3V5B"),
      handWrittenOutputLine("SS Cyg", "2459288.354", "9.15", "2021-03-14.854", "KLM",
                            "A3V5B, B2V6C :"),
      handWrittenOutputLine("SS Cyg", "2459288.406", "<11.60", "2021-03-14.906", "XYZ", "ZB"),
  };
  return lines;
}

void BM_ObservationOfOneLine(benchmark::State& state) {
  StarCatalogue stars;
  addCatalogueRecord(stars, catalogueText().substr(0, catalogueText().find('\r')));
  const OutputLineFields fields = *readOutputLine(kinds()[static_cast<size_t>(state.range(0))]).fields;
  for (auto _ : state) benchmark::DoNotOptimize(observationFromLine(fields, stars, "na"));
}
BENCHMARK(BM_ObservationOfOneLine)->Arg(0)->Arg(1)->Arg(2);

void BM_ReportOfAGroupFile(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < LINES; ++i) text += kinds()[static_cast<size_t>(i % 3)] + "\r\n";
  VirtualDisk disk("/start", "/home");
  disk.addFile("/start/prom.vlr", catalogueText());
  disk.addFile("/start/group.dat", text);
  for (auto _ : state) {
    std::ostringstream out, messages;
    const int status = runAavsoReport({"--catalogue", "prom.vlr", "--obscode", "ABC=KABC",
                                       "--obscode", "KLM=KKLM", "--obscode", "XYZ=KXYZ",
                                       "group.dat"},
                                      "bench", disk, out, messages);
    if (status != REPORT_COMPLETE) state.SkipWithError(messages.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_ReportOfAGroupFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlog
