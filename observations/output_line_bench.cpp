// How long the storing step takes to turn an observation into its output and list lines.
#include <benchmark/benchmark.h>

#include "observations/output_line.h"

namespace zorlog {
namespace {

ComparisonTable markedTable() {
  ComparisonTable table;
  table[1] = {"6.4  ", MARK_NUMERIC};
  table[2] = {"7.0  ", MARK_NUMERIC};
  return table;
}

// Three standard parts, typed as an observer does, at a UT that moves the date on.
void BM_BuildOutputLine(benchmark::State& state) {
  const std::array<std::string, ESTIMATE_PARTS + 1> estimates{"", "A3V5B", "B2V3C :", "A4V4C"};
  const ComparisonTable comparisons = markedTable();
  const bool marked = state.range(0) != 0;
  for (auto _ : state) {
    EstimateParts parts;
    parts[1] = {"A", "3", "5", "B", 6.4f, 7.0f, EstimateForm::STANDARD, 6.625f};
    parts[2] = {"B", "2", "3", "C", 7.0f, 7.5f, EstimateForm::STANDARD, 7.2f};
    parts[3] = {"A", "4", "4", "C", 6.4f, 7.5f, EstimateForm::STANDARD, 6.95f};
    parts.markedStarUsed = marked;
    const OutputLineInput in{ObservationKind::STANDARD, "SS Cyg", 2001, 2, 28, 3.5f, "ABC", estimates, 3, 6.93f,
                             comparisons};
    benchmark::DoNotOptimize(buildOutputLine(in, parts));
  }
}
BENCHMARK(BM_BuildOutputLine)->Arg(0)->Arg(1)->ArgName("marked");

void BM_BuildListLine(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(buildListLine("SS Cyg", 21.5f, 8.8f, "A3V5B", ObservationKind::STANDARD));
  }
}
BENCHMARK(BM_BuildListLine);

}  // namespace
}  // namespace zorlog
