// A whole session with a chart of the AAVSO's: the chart service's answer imported by
// zorlog-chart, an estimate of SS Cyg typed in zorlog on the scripted console against the
// comparison stars it brought, and zorlog-aavso's report of the exported line naming the
// chart and the chart's labels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "chart/chart_program.h"
#include "shell/zorlog_program.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

// The answer of the chart service for SS Cyg in its documented shape: the photometry
// faintest first, a star without V, bands in any order, fields the program does not read.
const char* const SS_CYG_CHART = R"({
  "chartid": "X28147ABC", "image_uri": "https://app.aavso.org/vsp/chart/X28147ABC.png", "star": "SS Cyg",
  "fov": 60.0, "maglimit": 14.5, "title": "", "comment": "", "resolution": 150, "dss": false,
  "photometry": [
    {"auid": "000-BCP-104", "ra": "21:42:41.42", "dec": "43:38:02.4", "label": "101",
     "bands": [{"band": "B", "mag": 10.71, "error": 0.04}, {"band": "V", "mag": 10.09, "error": 0.03}], "comments": ""},
    {"auid": "000-BCP-101", "ra": "21:42:30.12", "dec": "43:31:40.1", "label": "85",
     "bands": [{"band": "V", "mag": 8.48, "error": 0.02}], "comments": ""},
    {"auid": "000-BCP-109", "ra": "21:43:03.80", "dec": "43:29:11.7", "label": "120",
     "bands": [{"band": "B", "mag": 12.61, "error": 0.1}], "comments": "no V"},
    {"auid": "000-BCP-102", "ra": "21:42:12.65", "dec": "43:36:55.0", "label": "93",
     "bands": [{"band": "Ic", "mag": 8.9, "error": 0.05}, {"band": "V", "mag": 9.31, "error": 0.02}], "comments": ""}
  ]})";

Keys observation(const std::string& star, const std::string& estimate, const std::string& time) {
  return keys({star, "Enter", estimate, "Enter", time, "Enter"});
}

TEST(ChartSession, AChartImportedThenAnEstimateTypedAgainstItAndReported) {
  Bench bench;
  bench.installProgram(catalogueFileText({
      catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}}),
      catalogueRecord("SS Cyg", {{"A", "8.2", '!'}, {"B", "8.9", '!'}, {"C", "9.6", '!'}}),
  }));
  bench.disk.addFile(BENCH_START + "/sscyg.json", SS_CYG_CHART);
  std::ostringstream shown, told;
  ASSERT_EQ(runChart({"import", "sscyg.json"}, "9.8.7", bench.disk, shown, told), CHART_DONE) << told.str();
  EXPECT_EQ(bench.programFile("charts.txt"), "SS Cyg=X28147ABC\r\n");

  // A 8.5, B 9.3, C 10.1 now, named by their magnitudes: "a3v5b" is 8.8, and the output
  // line writes the estimate with the magnitudes.
  bench.console.addKeys(keys({"Enter", "n", "abc", "Enter", "2021 03 14", "Enter", "a", "Enter"}) +
                        observation("ss cyg", "a3v5b", "2130") + observation("ss cyg", "b1v1c", "2200") +
                        keys({"Esc", "Esc", "odABC.dat", "Enter", "x", "Esc", "Up", "Enter"}));
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  const RunResult run = program.run();
  EXPECT_FALSE(run.keysExhausted);
  EXPECT_EQ(bench.programFile("odABC.dat"),
            "SS Cyg    2459288.396   8.80      2021-03-14.896      ABC       8.5-3V5-9.3\r\n"
            "SS Cyg    2459288.417   9.70      2021-03-14.917      ABC       9.3-1V1-10.1\r\n");

  // zorlog-aavso, started where zorlog was, takes the chart from charts.txt beside the
  // catalogue, and the labels.
  bench.disk.changeDirectory(BENCH_START);
  std::ostringstream report, messages;
  ASSERT_EQ(runAavsoReport({"--obscode", "XYZ", BENCH_PROGRAM + "/odABC.dat"}, "9.8.7", bench.disk, report, messages),
            REPORT_COMPLETE)
      << messages.str();
  const std::string text = report.str();
  EXPECT_NE(text.find("SS Cyg,2459288.396,8.8,K,85,93,X28147ABC,8.5-3V5-9.3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SS Cyg,2459288.417,9.7,K,93,101,X28147ABC,9.3-1V1-10.1\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zorlog
