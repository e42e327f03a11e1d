// Reading and drawing a long-term record: 100,000 output lines of one bright star, about
// 27 years of five observers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/line_reader.h"
#include "tools/output_line_files.h"
#include "observations/output_line_selection.h"
#include "platform/virtual_disk.h"
#include "plot/drawing/calendar.h"
#include "plot/drawing/light_curve.h"
#include "plot/plot_program.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

constexpr int LINES = 100000;

// The lines of a Mira-like star: a period of 332 days between 3.5 and 9.5, every 40th
// estimate fainter-than, every 25th uncertain.
const std::string& record() {
  // Built at the first call, which both kinds of benchmark make before their timed loop, and then
  // shared.
  static const std::string text = [] {
    const char* observers[] = {"ABC", "KLM", "XYZ", "PQR", "DEF"};
    std::string all;
    for (int i = 0; i < LINES; ++i) {
      // Whole thousandths of a day keep the printed date exact. The last line, i = 99999, falls on
      // 2457699.903.
      const long long thousandths = 2448000000LL + i * 97LL;  // a tenth of a day apart
      const long long whole = thousandths / 1000;
      const int fraction = static_cast<int>(thousandths % 1000);
      // A Julian Date changes its whole number at noon, the calendar date at midnight. So
      // 2448000.582 belongs to the date of day number 2448001, and its fraction of the UT day is
      // (582 + 500) % 1000 = .082.
      const CalendarDate date = dateOfDayNumber(fraction >= 500 ? whole + 1 : whole);
      const double jd = static_cast<double>(thousandths) / 1000;
      const double magnitude = 6.5 + 3 * std::sin(2 * 3.14159265 * (jd - 2448000) / 332);
      char jdText[16], utDate[24], brightness[16];
      std::snprintf(jdText, sizeof jdText, "%lld.%03d", whole, fraction);
      std::snprintf(utDate, sizeof utDate, "%s.%03d", dateText(date).c_str(), (fraction + 500) % 1000);
      std::snprintf(brightness, sizeof brightness, "%s%.2f", i % 40 == 0 ? "<" : "", magnitude);
      // Multiples of 40 and of 25 are multiples of 5 too, so the fainter-than and the uncertain
      // estimates all come from the first observer, ABC. Each observer has 20,000 lines.
      all += handWrittenOutputLine("Mira", jdText, brightness, utDate, observers[i % 5],
                                   i % 25 == 0 ? "A3V5B :" : "A3V5B") +
             "\r\n";
    }
    return all;
  }();
  return text;
}

void BM_ReadRecord(benchmark::State& state) {
  const std::string& text = record();
  size_t points = 0;
  for (auto _ : state) {
    // The stream, the reader and the builder are made anew in each round, so every round reads the
    // whole record from its start.
    TextInputStream file(text);
    LineReader lines(file, LONGEST_INPUT_LINE);
    LightCurveBuilder builder;
    const LineSelection selection{"MIRA", {}, {}, {}};
    forEachOutputLine(lines, [&](int, const OutputLineReading& r) {
      if (r.fields && isSelected(selection, *r.fields)) builder.add(*r.fields);
    });
    points = builder.finish().points.size();
    benchmark::DoNotOptimize(points);
  }
  // Guards the measurement: a line refused by the reader, the selection or the builder would make
  // the work smaller and the time look better. The count is that of the last round.
  if (points != LINES) state.SkipWithError("not every line was read");
  state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMillisecond);

// The whole program: reading the file, the layout, the drawing and the writing.
void plotRecord(benchmark::State& state, const std::vector<std::string>& output) {
  VirtualDisk disk("/start", "/home");
  disk.addFile("/start/mira.dat", record());
  std::vector<std::string> arguments = {"--star", "mira"};
  arguments.insert(arguments.end(), output.begin(), output.end());
  arguments.push_back("mira.dat");
  for (auto _ : state) {
    // New streams for each round keep output from piling up, and on a failure `messages` holds the
    // text of that round alone.
    std::ostringstream out, messages;
    const int status = runPlot(arguments, disk, {120, 40, false}, out, messages);
    if (status != PLOT_COMPLETE) state.SkipWithError(messages.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  // Counts lines, not pictures, so the rates compare with those of BM_ReadRecord.
  state.SetItemsProcessed(state.iterations() * LINES);
}

void BM_PlotPng(benchmark::State& state) { plotRecord(state, {"--output", "mira.png"}); }
void BM_PlotSvg(benchmark::State& state) { plotRecord(state, {"--output", "mira.svg"}); }
void BM_PlotPdf(benchmark::State& state) { plotRecord(state, {"--output", "mira.pdf"}); }
void BM_PlotTerminal(benchmark::State& state) { plotRecord(state, {"--terminal"}); }
BENCHMARK(BM_PlotPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlog
