/*
 * Runs the whole AAVSO report program on a disk held in memory and compares what it writes, what
 * it says and its exit status with texts spelled out here. A test puts files on the disk of a
 * ReportBench, starts runAavsoReport through ReportBench::run and gets an Outcome back; output
 * lines come from night or handWrittenOutputLine, and expected reports from withHeader and
 * dosLines. The disk outlives a run, so a test can run again over what an earlier run left or
 * replace a file between runs. One group of tests reads the report back field by field with
 * readAsTheAavso instead of comparing its text. The expected labels and brightnesses rest on the
 * star magnitudes in catalogueText, so the two have to be changed together.
 */
#include "aavso/report_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
// The regular expressions of the standard library set off a false "maybe uninitialized"
// inside std::function when built with the sanitizers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"
#include "catalogue/star_catalogue.h"
#include "common/version_and_help.h"
#include "tools/output_line_files.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// The cast gives the mark the type of the '!' and ' ' that stand in the same place of the records
// below.
const char NUMERIC = static_cast<char>(MARK_NUMERIC);

// The program directory C:\ZORLOG (C: is /home) with its catalogue, and the zorlog.cfg
// naming it in the folder the program is started in.
std::string catalogueText() {
  // The expected reports are worked out from these magnitudes. For SS Cyg, A 8.5 and B 9.3 give
  // the labels 85 and 93, and A3V5B gives 8.5 + 0.8 * 3 / 8 = 8.80. Stars such as V404 Cyg and NSV
  // 1234567 are missing on purpose: tests need names the catalogue does not hold.
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                 {"B", "9.3", '!'},
                                 {"C", "10.1", '!'},
                                 {"ZA", "11.0", '!'},
                                 {"ZB", "11.6", '!'}}),
      // The Greek letters the AAVSO spells its own way.
      catalogueRecord("mu Cep", {{"A", "3.6", '!'}, {"B", "4.4", '!'}}),
      // A chart that labels its comparison stars by magnitude.
      catalogueRecord("R CrB", {{"A", "6.4", NUMERIC}, {"B", "7.0", NUMERIC}, {"C", "11.0", NUMERIC}}),
      catalogueRecord("T CrB", {{"A", "9.5", ' '}, {"B", "9.9", ' '}}),
      catalogueRecord("ASASSN-13cgx", {{"A", "12.1", '!'}, {"B", "12.6", '!'}}),
  });
}

// The version the program is started with: the report names it.
const std::string TEST_VERSION = "9.8.7";

// What one run left behind: its exit status, its standard output and its messages, kept apart so
// that a test can require one of them to be empty.
struct Outcome {
  // -1 is none of the REPORT_ statuses, so an Outcome that no run filled in cannot pass for a
  // finished one.
  int status = -1;
  std::string out;
  std::string messages;
};

// The disk and the way to start the program on it. Files added under /start are those that the
// arguments name without a directory, as the program starts there.
struct ReportBench {
  VirtualDisk disk{"/start", "/home"};

  // With false the disk stays empty: no zorlog.cfg and no catalogue, for the test of a program
  // that finds neither.
  explicit ReportBench(bool installed = true) {
    if (!installed) return;
    // The configuration names the directory in capitals and with a drive, while the file lies
    // under /home/zorlog in small letters, so each run also depends on the disk matching DOS names
    // to these paths.
    disk.addFile("/start/zorlog.cfg", "C:\\ZORLOG\r\n\\DATABAZE\r\n");
    disk.addFile("/home/zorlog/prom.vlr", catalogueText());
  }

  // Starts the program afresh on the same disk. Nothing but the files carries over from one run to
  // the next, because the streams and the Outcome are new each time. The environment is left at
  // its default.
  Outcome run(const std::vector<std::string>& arguments, InputStream* standardInput = nullptr) {
    std::ostringstream out, messages;
    Outcome r;
    r.status = runAavsoReport(arguments, TEST_VERSION, disk, out, messages, standardInput);
    r.out = out.str();
    r.messages = messages.str();
    return r;
  }
};

// Ends each line, the last one too, with CR LF. It serves both for input files and for expected
// reports, which end their lines the same way; an empty list gives an empty text.
std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The header for the code XYZ and the default delimiter. The version in it has to be that of
// TEST_VERSION, here and in headerWith.
const std::vector<std::string> HEADER = {"#TYPE=Visual",   "#OBSCODE=XYZ", "#SOFTWARE=zorlog-aavso 9.8.7",
                                         "#DELIM=,",       "#DATE=JD",     "#OBSTYPE=Visual"};

// The delimiter is passed as the header spells it, so the tab is the word "tab" and not the
// character. The code is passed in upper case, as the report writes it whatever case the option
// had.
std::vector<std::string> headerWith(const std::string& code, const std::string& delimiter) {
  return {"#TYPE=Visual", "#OBSCODE=" + code, "#SOFTWARE=zorlog-aavso 9.8.7", "#DELIM=" + delimiter,
          "#DATE=JD", "#OBSTYPE=Visual"};
}

// Puts the data lines after the header. A report with several codes is built by placing the later
// "#OBSCODE=" lines among `lines`, since the header carries just the first block's code.
std::vector<std::string> withHeader(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& header = HEADER) {
  std::vector<std::string> all = header;
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// One output line of the night of 2021-03-14 and the report line it gives.
struct TableRow {
  // Names the row in a failure through SCOPED_TRACE.
  const char* what;
  std::string outputLine;
  // Without its line end, and with ";" between the fields: several estimates hold commas, which a
  // comma-delimited report would change in NOTES.
  std::string reportLine;
};

// A line of the observer ABC. The caller gives the moment twice and has to keep both in step: a
// Julian Day begins at noon, so the day fraction in UT is the Julian one plus 0.5. Thus
// 2459288.344 is 2021-03-14.844, and from .500 on the date moves to the next day: 2459288.521 is
// 2021-03-15.021.
std::string night(const std::string& star, const std::string& jd, const std::string& brightness,
                  const std::string& utDate, const std::string& estimates) {
  return handWrittenOutputLine(star, jd, brightness, utDate, "ABC", estimates);
}

// The rows stand in rising Julian Date. The report sorts its lines by date, and the test that
// reports them together expects them in the order of the table, so a new row has to go in at its
// date.
const std::vector<TableRow>& table() {
  static const std::vector<TableRow> rows = {
      {"letters through the catalogue",
       night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
       "SS Cyg;2459288.344;8.8;K;85;93;na;A3V5B"},
      {"two estimates, the second uncertain: the comparison stars of the first",
       night("SS Cyg", "2459288.354", "9.15", "2021-03-14.854", "A3V5B, B2V6C :"),
       "SS Cyg;2459288.354;9.2;KZ;85;93;na;A3V5B, B2V6C :"},
      {"numeric notation in tenths",
       night("SS Cyg", "2459288.375", "8.80", "2021-03-14.875", "85-3V2-90"),
       "SS Cyg;2459288.375;8.8;K;85;90;na;85-3V2-90"},
      {"9.99 in the wider mask, a blank in front: 10.0",
       night("T CrB", "2459288.385", " 9.99", "2021-03-14.885", "podle oka"),
       "T CrB;2459288.385;10.0;K;na;na;na;podle oka"},
      {"V first", night("SS Cyg", "2459288.396", "7.30", "2021-03-14.896", "V3A5B"),
       "SS Cyg;2459288.396;7.3;K;85;93;na;V3A5B"},
      {"one-sided: one comparison star",
       night("SS Cyg", "2459288.417", "8.50", "2021-03-14.917", "A0V"),
       "SS Cyg;2459288.417;8.5;K;85;na;na;A0V"},
      {"two-letter identifiers, uncertain",
       night("SS Cyg", "2459288.438", "11.24", "2021-03-14.938", "ZA2V3ZB :"),
       "SS Cyg;2459288.438;11.2;KZ;110;116;na;ZA2V3ZB :"},
      {"rewritten in magnitudes for a chart labelled by magnitude",
       night("R CrB", "2459288.458", "6.64", "2021-03-14.958", "6.4-2V3-7.0"),
       "R CrB;2459288.458;6.6;K;64;70;na;6.4-2V3-7.0"},
      {"rewritten, uncertain, a label of three digits",
       night("R CrB", "2459288.479", "7.80", "2021-03-14.979", "7.0-1V4-11.0 :"),
       "R CrB;2459288.479;7.8;KZ;70;110;na;7.0-1V4-11.0 :"},
      {"fainter than: the comparison star it names",
       night("R CrB", "2459288.521", "<11.00", "2021-03-15.021", "C"),
       "R CrB;2459288.521;<11.0;K;110;na;na;C"},
      {"Argelander: no comparison stars",
       night("T CrB", "2459288.542", "9.80", "2021-03-15.042", "A3V, V1B"),
       "T CrB;2459288.542;9.8;K;na;na;na;A3V, V1B"},
      {"own format", night("T CrB", "2459288.552", "9.90", "2021-03-15.052", "mlha, podle oka"),
       "T CrB;2459288.552;9.9;K;na;na;na;mlha, podle oka"},
      {"own format without a text", night("T CrB", "2459288.563", "10.00", "2021-03-15.063", ""),
       "T CrB;2459288.563;10.0;K;na;na;na;na"},
      {"a name of 12 characters over the Julian Date",
       night("ASASSN-13cgx", "2459288.583", "12.30", "2021-03-15.083", "A2V3B"),
       "ASASSN-13cgx;2459288.583;12.3;K;121;126;na;A2V3B"},
      {"a name of 11 characters not in the catalogue, in magnitudes",
       night("NSV 1234567", "2459288.604", "12.20", "2021-03-15.104", "120-2V3-125"),
       "NSV 1234567;2459288.604;12.2;K;120;125;na;120-2V3-125"},
  };
  return rows;
}

// Reports the table twice: as one file, which also checks order and count, and then row by row.
TEST(AavsoReport, TurnsEachKindOfLineIntoItsReportLine) {
  ReportBench bench;
  std::vector<std::string> lines, expected;
  for (const TableRow& row : table()) {
    lines.push_back(row.outputLine);
    expected.push_back(row.reportLine);
  }
  bench.disk.addFile("/start/night.dat", dosLines(lines));
  // One plain code is enough because the rows are all of one observer, ABC; a second observer
  // would make the program refuse the run.
  const Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", ";", "night.dat"});
  EXPECT_EQ(r.out, dosLines(withHeader(expected, headerWith("XYZ", ";"))));
  // The count is the number of rows in the table and has to follow it.
  EXPECT_EQ(r.messages, "zorlog-aavso: 15 observations reported\n");
  EXPECT_EQ(r.status, REPORT_COMPLETE);

  // Row by row, so that a wrong row is named.
  for (const TableRow& row : table()) {
    SCOPED_TRACE(row.what);
    // The same name is used for each row, so each run sees that row alone.
    bench.disk.addFile("/start/one.dat", row.outputLine + "\r\n");
    // The options are joined with "=" here and given as separate arguments above, so both
    // spellings are exercised.
    EXPECT_EQ(bench.run({"--obscode=XYZ", "--delimiter=;", "one.dat"}).out,
              dosLines(withHeader({row.reportLine}, headerWith("XYZ", ";"))));
  }
}

// The program converts a line once for its star, brightness and estimate texts and keeps
// only a few thousand conversions: every line of a file of many different ones, and of
// lines met again after those were forgotten, is still reported as its own conversion
// gives it.
TEST(AavsoReport, EachOfManyDifferentLinesIsReportedAsItsOwnConversionGivesIt) {
  ReportBench bench;
  // The expected lines come from a catalogue of the test's own. Its A and B of both stars equal
  // those of catalogueText, without which the two conversions would give different labels.
  StarCatalogue catalogue;
  for (const std::string& record : {catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}}),
                                    catalogueRecord("mu Cep", {{"A", "3.6", '!'}, {"B", "4.4", '!'}})})
    addCatalogueRecord(catalogue, record);
  std::vector<std::string> lines;
  // Kept apart by observer because the report groups its lines by code, while the loop makes one
  // list of lines for the file.
  std::map<std::string, std::vector<std::string>> expected;  // by observer, in the order read
  char text[32];
  // A line and the one 3500 after it have the same star, brightness digits and estimate steps,
  // since 3500 is a multiple of 2, 5, 7 and 100 and the steps repeat after 7 * 500 lines. Some of
  // them differ in "<" or " :", others bring an earlier conversion back.
  for (int i = 0; i < 6000; ++i) {
    // The change of observer falls where the days start over: 3500 / 500 = 7, and 7 % 7 = 0.
    // Within each observer the dates therefore only rise, and the lines in the order read are
    // already in the order of the report.
    const std::string observer = i < 3500 ? "ABC" : "KLM";
    const int day = (i / 500) % 7, thousandths = i % 500;
    std::snprintf(text, sizeof text, "%d.%03d", 2459284 + day, thousandths);
    // Copied out at once, because the next snprintf writes over the buffer.
    const std::string julianDate = text;
    // 2459284.000 is noon of 2021-03-10. With thousandths from 0 to 499 the UT fraction runs from
    // .500 to .999, so it keeps its three digits and does not pass into the next day.
    std::snprintf(text, sizeof text, "2021-03-%02d.%03d", 10 + day, thousandths + 500);
    const std::string utDate = text;
    // Brightnesses the estimate gives and ones it does not (the catalogue has changed).
    std::snprintf(text, sizeof text, "%d.%02d", 3 + (i % 7), (i * 37) % 100);
    // Each eleventh line is a "fainter than" one and each fifth has the brightness 8.80, so
    // different kinds of brightness meet the same star and estimate texts and must not share a
    // conversion.
    const std::string brightness = (i % 11 == 0 ? "<" : "") + std::string(i % 5 == 0 ? "8.80" : text);
    // The two steps add up to 8 in each case, from A1V7B to A7V1B. For SS Cyg it is A3V5B that
    // gives 8.80.
    std::snprintf(text, sizeof text, "A%dV%dB", 1 + (i / 500) % 7, 7 - (i / 500) % 7);
    const std::string estimate = text + std::string(i % 3 == 0 ? " :" : "");
    const std::string line =
        handWrittenOutputLine(i % 2 ? "mu Cep" : "SS Cyg", julianDate, brightness, utDate, observer, estimate);
    lines.push_back(line);
    // Each line is converted on its own here, with nothing remembered between lines, so a
    // conversion the program reused for the wrong line would show as a difference. "na" is the
    // chart, as the bench has no charts file.
    const LineConversion made = observationFromLine(*readOutputLine(line).fields, catalogue, "na");
    // A line that gives no observation is missing from the expected report as well.
    if (made.observation) expected[observer].push_back(reportLine(*made.observation, ','));
  }
  // Guards the comparison below: if most lines were left out on both sides, equal reports would
  // prove little.
  ASSERT_GT(expected["KLM"].size(), 1000u);
  bench.disk.addFile("/start/many.dat", dosLines(lines));
  const Outcome r = bench.run({"--obscode", "ABC=KABC", "--obscode", "KLM=KKLM", "many.dat"});
  std::vector<std::string> report = withHeader(expected["ABC"], headerWith("KABC", ","));
  // Both observers have a code of their own, so the second block follows its code line instead of
  // a second header.
  report.push_back("#OBSCODE=KKLM");
  report.insert(report.end(), expected["KLM"].begin(), expected["KLM"].end());
  EXPECT_EQ(r.out, dosLines(report));
}

// Mixes good lines with bad ones, to show that a bad line costs the report that line and nothing
// more.
TEST(AavsoReport, LeavesOutWhatCannotBeReportedNamingFileAndLine) {
  ReportBench bench;
  bench.disk.addFile(
      "/start/night.dat",
      dosLines({night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
                night("T CrB", "2459288.625", "", "2021-03-15.125", ""),
                "SS Cyg    2459288.3",
                night("SS Cyg", "24592x8.354", "8.80", "2021-03-14.854", "A3V5B"),
                night("V404 Cyg", "2459288.635", "11.50", "2021-03-15.135", "A2V3B"),
                "",
                night("SS Cyg", "2459288.375", "8.80", "2021-03-14.875", "85-3V2-90")}));
  bench.disk.addFile("/start/more.dat",
                     night("SS Cyg", "2459288.396", "7.30", "2021-03-14.896", "V3A5B\xAD") + "\n");
  // Two files in one run, so the messages have to name the right file and count lines from the
  // start of each.
  const Outcome r = bench.run({"--obscode", "XYZ", "night.dat", "more.dat"});
  // The good lines of both files come through, the last one from a file whose line ends in LF
  // alone. Its byte outside ASCII appears in NOTES as "?".
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B",
                                        "SS Cyg,2459288.375,8.8,K,85,90,na,85-3V2-90",
                                        "SS Cyg,2459288.396,7.3,K,85,93,na,V3A5B?"})));
  EXPECT_EQ(r.messages,
            "night.dat:2: left out: no brightness: a CCD observation, or an extended format that "
            "was never finished\n"
            "night.dat:3: left out: too short: 19 columns, the UT date ends in column 48\n"
            "night.dat:4: left out: the Julian Date \"24592x8.354\" does not read as a number\n"
            "night.dat:5: left out: the star \"V404 Cyg\" is not in the catalogue, so the "
            "comparison stars of \"A2V3B\" cannot be read\n"
            "zorlog-aavso: 3 observations reported, 4 lines left out\n");
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

// A good line that converts with both labels, since A3V5B agrees with its 8.80. It has no line
// end; the tests add one as they put it into a file.
const std::string SS_CYG_LINE = night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B");

// The chosen catalogue shows in the labels: 85 and 93 come from the installed one, 82 and 98 from
// the other.
TEST(AavsoReport, TakesTheCatalogueFromZorlogCfgOrTheOption) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  // Another chart of the star, whose comparison stars give the same brightness.
  bench.disk.addFile("/start/other.vlr",
                     catalogueFileText({catalogueRecord("SS Cyg", {{"A", "8.2", '!'}, {"B", "9.8", '!'}})}));
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B"})));
  // The other chart gives 8.2 + 1.6 * 3 / 8 = 8.80, the brightness in the line. Magnitudes that
  // gave another value would lose the labels, and the test could not tell which catalogue was
  // read.
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "--catalogue", "other.vlr", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,82,98,na,A3V5B"})));

  // Without a catalogue there is no report (the tools' skeleton says why).
  ReportBench empty(false);
  empty.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  // The catalogue is loaded before the files of lines are read, so the good line in night.dat
  // makes no difference.
  const Outcome r = empty.run({"--obscode", "XYZ", "night.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages,
            "zorlog-aavso: no catalogue: zorlog.cfg is not in the current directory; name the "
            "catalogue with --catalogue FILE, or the program directory with ZORLOG_DIR\n");
}

// The chart identifier in the seventh field tells which charts file was used.
TEST(AavsoReport, TakesTheChartsFileBesideTheCatalogueUnlessChartsNamesOne) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  bench.disk.addFile("/home/zorlog/charts.txt", "SS Cyg=X28147ABC\r\n");
  bench.disk.addFile("/start/mine.txt", "ss cyg=1234ABC\r\n");
  // No option names the charts file: the program looks for it beside the catalogue it loaded and
  // takes it when it is there.
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,X28147ABC,A3V5B"})));
  // The file named by --charts takes the place of the one beside the catalogue; the two are not
  // merged. Its star is in small letters and is still found, as names are compared in upper case.
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "--charts", "mine.txt", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,1234ABC,A3V5B"})));
  // A charts file beside --catalogue goes with that catalogue.
  bench.disk.addFile("/start/other.vlr", catalogueFileText({catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                                                                        {"B", "9.3", '!'}})}));
  // other.vlr lies in /start, where there is no charts.txt, so the chart is "na" although the
  // program directory still has its charts file.
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "--catalogue", "other.vlr", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B"})));
  // One that cannot be read refuses the report, as --charts does.
  bench.disk.addFile("/home/zorlog/charts.txt", "SS Cyg\r\n");
  const Outcome broken = bench.run({"--obscode", "XYZ", "night.dat"});
  EXPECT_EQ(broken.status, REPORT_NOT_WRITTEN);
  // A fault in a file is told with the file and line in front, without the program's name. The
  // path is the DOS one, built from the directory in zorlog.cfg.
  EXPECT_EQ(broken.messages, "C:\\ZORLOG\\charts.txt:1: \"SS Cyg\" is not STAR=CHARTID\n");
}

// Catalogue one star over the limit: the last star within it has to convert and the first beyond
// it has to be unknown.
TEST(AavsoReport, ReadsTheFirstStarsOfATooLongCatalogue) {
  ReportBench bench;
  bench.disk.addFile("/home/zorlog/prom.vlr", generatedCatalogueText(MAX_STARS + 1));
  bench.disk.addFile(
      "/start/night.dat",
      // The last star read: A 7.0, B 8.0.
      dosLines({night(generatedStarName(MAX_STARS), "2459288.344", "7.50", "2021-03-14.844", "A1V1B"),
                night(generatedStarName(MAX_STARS + 1), "2459288.354", "8.80", "2021-03-14.854",
                      "A1V1B")}));
  const Outcome r = bench.run({"--obscode", "XYZ", "night.dat"});
  // The status comes from the line left out. The long catalogue by itself is a message and does
  // not stop the run.
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
  // The first line is 7.0 + 1.0 * 1 / 2 = 7.50 and is reported with nothing said about it; the
  // message about the catalogue comes before those about lines, since the catalogue is loaded
  // first.
  EXPECT_EQ(r.messages,
            "zorlog-aavso: the catalogue \"C:\\ZORLOG\\prom.vlr\" holds more than 2500 stars: the "
            "first 2500 were read\n"
            "night.dat:2: left out: the star \"STAR2501\" is not in the catalogue, so the "
            "comparison stars of \"A1V1B\" cannot be read\n"
            "zorlog-aavso: 1 observation reported, 1 line left out\n");
}

// In contrast to a bad line, a file that does not open ends the run, even when the others are
// good.
TEST(AavsoReport, AnInputFileThatCannotBeReadStopsTheReport) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  bench.disk.addDirectory("/start/folder");
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"missing.dat", "zorlog-aavso: cannot read \"missing.dat\": no such file\n"},
      {"folder", "zorlog-aavso: cannot read \"folder\": is a directory\n"},
      {"Q:\\night.dat",
       "zorlog-aavso: cannot read \"Q:\\night.dat\": no such drive\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The good file stands first, so an output begun too early would show up in r.out.
    const Outcome r = bench.run({"--obscode", "XYZ", "night.dat", c.file});
    EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
    EXPECT_EQ(r.out, "");
    // The whole of the messages is compared: no summary follows a refusal.
    EXPECT_EQ(r.messages, c.message);
  }
}

// Three states of --output: a new name, a name already taken, and a disk that fills up during the
// writing.
TEST(AavsoReport, WritesANamedFileWholeAndNeverOverAnother) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  const std::string report = dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B"}));

  Outcome r = bench.run({"--obscode", "XYZ", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE);
  // With --output the report goes to the file alone and standard output stays empty.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages, "zorlog-aavso: 1 observation reported into report.txt\n");
  EXPECT_EQ(bench.disk.file("/start/report.txt"), report);

  // Run again onto the same name: refused before anything is read, the file untouched.
  bench.disk.addFile("/start/night.dat", "garbage\r\n");
  // night.dat now holds a line that cannot be reported. Had it been read, a message about that
  // line would come first; the one message about the name shows that the output is checked before
  // the input.
  r = bench.run({"--obscode", "ABC", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages,
            "zorlog-aavso: \"report.txt\" exists already: name a new file for the report\n");
  EXPECT_EQ(bench.disk.file("/start/report.txt"), report);

  // A disk that fills up while the report is written leaves no report and nothing beside it.
  ReportBench full;
  full.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  // The list taken before the run is compared with the one after it, which would also reveal a
  // leftover under a name the test does not know.
  const std::vector<std::string> before = full.disk.files();
  // The first three header lines take 14 + 14 + 30 = 58 bytes with their line ends, so 40 bytes
  // run out within the header. The report is shorter than one piece of the writer and goes out in
  // a single write, which fails.
  full.disk.setDiskFullAfter(40);
  r = full.run({"--obscode", "XYZ", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages,
            "zorlog-aavso: cannot write the report \"report.txt\": disk full\n");
  EXPECT_EQ(full.disk.files(), before);
}

// An export given twice, or with its backup, reports each observation once: a line the files
// held before (the same text, trailing blanks aside) is read once, and the count said.
TEST(AavsoReport, ALineTheFilesHoldTwiceIsReportedOnce) {
  ReportBench bench;
  const std::string rc = night("R CrB", "2459288.458", "6.64", "2021-03-14.958", "6.4-2V3-7.0");
  // The same moment and star in other words is another observation, and is reported.
  const std::string corrected = night("SS Cyg", "2459288.344", "8.90", "2021-03-14.844", "A4V4B");
  // The first line stands twice within this file, and the run names the file twice, so repeats are
  // met both inside a file and between files.
  bench.disk.addFile("/start/odABC.dat", dosLines({SS_CYG_LINE, rc, SS_CYG_LINE}));
  bench.disk.addFile("/start/zaloha.vlr", dosLines({SS_CYG_LINE + "   ", corrected}));
  // The files hold 3 + 3 + 2 = 8 lines, of which 3 differ, so 5 are held again.
  const Outcome r = bench.run({"--obscode", "XYZ", "odABC.dat", "odABC.dat", "zaloha.vlr"});
  // Repeats are counted in the summary but leave the status at complete, unlike lines that could
  // not be reported.
  EXPECT_EQ(r.status, REPORT_COMPLETE);
  // In Julian Date order, the two of one moment as read.
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B",
                                        "SS Cyg,2459288.344,8.9,K,85,93,na,A4V4B",
                                        "R CrB,2459288.458,6.6,K,64,70,na,6.4-2V3-7.0"})));
  EXPECT_EQ(r.messages, "zorlog-aavso: 3 observations reported, 5 lines held again by the files left out\n");
}

// The files are read line by line and the report written as they are read: a file that
// cannot be read to its end leaves no report file, and a report on standard output that
// has begun is said to break off.
TEST(AavsoReport, ReadsStandardInputAndLeavesNoReportFromFilesNotReadWhole) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  // The input ends its line with LF and closes with 0x1A, the end-of-file character of DOS. The
  // status below shows that it is not taken for a bad line.
  TextInputStream input(night("SS Cyg", "2459288.354", "8.80", "2021-03-14.854", "A3V5B") + "\n\x1a");
  Outcome r = bench.run({"--obscode", "XYZ", "night.dat", "-"}, &input);
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B",
                                        "SS Cyg,2459288.354,8.8,K,85,93,na,A3V5B"})));

  // LONGEST_INPUT_LINE + 1 blanks and an "x" are two characters over the limit, with the line end
  // not counted. The good line before it in zero.dat shows that a file broken off later on refuses
  // the report as well.
  const std::string tooLong = std::string(LONGEST_INPUT_LINE + 1, ' ') + "x\r\n";
  bench.disk.addFile("/start/zero.dat", SS_CYG_LINE + "\r\n" + tooLong);
  const std::vector<std::string> before = bench.disk.files();
  r = bench.run({"--obscode", "XYZ", "--output", "report.txt", "night.dat", "zero.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages,
            "zero.dat:2: a line longer than 4096 characters: not a file of output lines, not read further\n"
            "zorlog-aavso: no report written: the files could not be read whole\n");
  // No report file and none beside its name: the writer is not opened until the files have been
  // read whole.
  EXPECT_EQ(bench.disk.files(), before);

  // A report on standard output is not written at all.
  r = bench.run({"--obscode", "XYZ", "night.dat", "zero.dat"});
  EXPECT_EQ(r.out, "");
  // The first message, about the long line, was checked above and is cut off here.
  EXPECT_EQ(r.messages.substr(r.messages.find('\n') + 1),
            "zorlog-aavso: no report written: the files could not be read whole\n");

  std::string many;
  // The number at the end keeps the lines different, as equal ones would be read once. 3000 report
  // lines of at least 47 bytes make over 140000, more than two of the writer's 64 KiB pieces, so a
  // report written during the reading would already have reached standard output.
  for (int i = 0; i < 3000; ++i)
    many += night("T CrB", "2459288.385", " 9.99", "2021-03-14.885", "podle oka " + std::to_string(i)) + "\r\n";
  bench.disk.addFile("/start/many.dat", many + tooLong);
  // Nor is a long one: the report goes out once the files are read.
  r = bench.run({"--obscode", "XYZ", "many.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages.substr(r.messages.find('\n') + 1),
            "zorlog-aavso: no report written: the files could not be read whole\n");
}

// Each case gives filter options and the dates that must be left, in the order of the report. Both
// limits include their own date, a star's name is compared without regard to case, and "SS" does
// not match "SS Cyg".
TEST(AavsoReport, FiltersByStarAndJulianDate) {
  ReportBench bench;
  bench.disk.addFile(
      "/start/night.dat",
      dosLines({night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
                night("R CrB", "2459288.458", "6.64", "2021-03-14.958", "6.4-2V3-7.0"),
                night("SS Cyg", "2459288.375", "8.80", "2021-03-14.875", "85-3V2-90"),
                night("SS Cyg", "2459288.417", "8.50", "2021-03-14.917", "A0V"),
                // Not read far enough to be filtered: still named.
                "SS Cyg    short"}));
  struct Case {
    std::vector<std::string> filter;
    std::vector<std::string> dates;
  };
  const Case cases[] = {
      {{"--star", "ss cyg"}, {"2459288.344", "2459288.375", "2459288.417"}},
      {{"--star", "R CRB"}, {"2459288.458"}},
      {{"--star", "SS"}, {}},
      // In Julian Date order, whatever the order of the file.
      {{"--from", "2459288.375"}, {"2459288.375", "2459288.417", "2459288.458"}},
      {{"--to", "2459288.375"}, {"2459288.344", "2459288.375"}},
      {{"--from", "2459288.35", "--to", "2459288.42", "--star", "SS Cyg"},
       {"2459288.375", "2459288.417"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter[0] + " " + c.filter[1]);
    std::vector<std::string> arguments = {"--obscode", "XYZ"};
    arguments.insert(arguments.end(), c.filter.begin(), c.filter.end());
    arguments.push_back("night.dat");
    const Outcome r = bench.run(arguments);
    // The same status holds for each case because the short line is left out each time. The case
    // that selects nothing returns it too, by way of "no observation to report".
    EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
    std::vector<std::string> dates;
    std::istringstream report(r.out);
    // Takes the second field from each data line: the 11 characters after the first comma are
    // seven digits, a point and three decimals.
    for (std::string line; std::getline(report, line);)
      if (line[0] != '#') dates.push_back(line.substr(line.find(',') + 1, 11));
    EXPECT_EQ(dates, c.dates);
    EXPECT_NE(r.messages.find("night.dat:5: left out: too short"), std::string::npos);
  }
}

// The help, the version, and a command line without the required code.
TEST(AavsoReport, HelpAndWrongCommandLines) {
  ReportBench bench;
  Outcome r = bench.run({"--help"});
  EXPECT_EQ(r.status, REPORT_COMPLETE);
  // rfind with position 0 tests whether the text begins with the usage line.
  EXPECT_EQ(r.out.rfind("Usage: zorlog-aavso --obscode CODE [options] [FILE]...\n", 0), 0u);
  // --version tells the version the report names as its software.
  EXPECT_EQ(bench.run({"--version"}).out.rfind("zorlog-aavso (ZorLog) " + TEST_VERSION + "\n", 0), 0u);
  // r still holds the help, as the run with --version above has an Outcome of its own. The blank
  // after the name matters: without it "--chart" would be found in "--charts".
  for (const char* option :
       {"--obscode", "--catalogue", "--delimiter", "--chart", "--star", "--from", "--to", "--output"})
    EXPECT_NE(r.out.find(std::string("  ") + option + " "), std::string::npos) << option;
  EXPECT_EQ(r.messages, "");

  r = bench.run({"night.dat"});
  // A wrong command line has a status of its own, and standard output gets nothing, so that a
  // redirected report stays empty.
  EXPECT_EQ(r.status, EXIT_USAGE);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages,
            "zorlog-aavso: the AAVSO observer code is required: --obscode CODE, or --obscode "
            "ABC=CODE for each observer\n"
            "Try 'zorlog-aavso --help'.\n");
}


// The report split as the AAVSO's reading software splits it: the delimiter of the header
// taken as a regular expression ("tab" as the tab), every data line into its fields.
struct ReadBack {
  // In the order met, the later "#OBSCODE=" lines of further blocks included.
  std::vector<std::string> parameters;              // the "#" lines
  std::vector<std::vector<std::string>> lines;      // the fields of each data line
  // Runs parallel to `lines`: codes[i] belongs to lines[i].
  std::vector<std::string> codes;                   // the observer code in force for each
};

// Goes through the report once from the top, keeping the delimiter and the code last seen. A data
// line is split by the delimiter in force at that point, so "#DELIM=" has to come before the first
// of them, as it does in the header.
ReadBack readAsTheAavso(const std::string& report) {
  ReadBack back;
  std::regex delimiter;
  std::string code;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    // getline cuts at LF, so a proper line still ends in CR here, and an empty last character or a
    // bare LF is caught.
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "every line ends in CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#", 0) == 0) {
      back.parameters.push_back(line);
      if (line.rfind("#DELIM=", 0) == 0) {
        // The value starts after the 7 characters of "#DELIM="; the code further down starts after
        // the 9 of "#OBSCODE=".
        const std::string d = line.substr(7);
        // As a regular expression "." would match any character and "|" would match the empty
        // text, so a report with either would fall apart. The delimiters that the program accepts
        // stand for themselves.
        delimiter = std::regex(d == "tab" ? std::string("\t") : d);
      }
      if (line.rfind("#OBSCODE=", 0) == 0) code = line.substr(9);
      continue;
    }
    std::vector<std::string> fields;
    // The index -1 asks for the pieces between the matches, so an empty field in the middle is
    // kept. An empty last one would be dropped, which would show as a missing field; the report
    // writes "na" there.
    std::copy(std::sregex_token_iterator(line.begin(), line.end(), delimiter, -1),
              std::sregex_token_iterator(), std::back_inserter(fields));
    back.lines.push_back(fields);
    back.codes.push_back(code);
  }
  return back;
}

using Fields = std::vector<std::string>;

// One line of a night and the fields the AAVSO reads from it, NOTES as it reads with each
// delimiter where that differs.
struct ReadRow {
  const char* what;
  std::string outputLine;
  Fields fields;
  // The key is the delimiter as the header spells it. A delimiter without an entry leaves NOTES as
  // in `fields`.
  std::map<std::string, std::string> notesWith;  // delimiter -> NOTES
};

const std::vector<ReadRow>& readRows() {
  static const std::vector<ReadRow> rows = {
      {"letters through the catalogue, its own chart",
       night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
       {"SS Cyg", "2459288.344", "8.8", "K", "85", "93", "1234ABC", "A3V5B"}, {}},
      {"two estimates joined by a comma, the second uncertain",
       night("SS Cyg", "2459288.354", "9.15", "2021-03-14.854", "A3V5B, B2V6C :"),
       {"SS Cyg", "2459288.354", "9.2", "KZ", "85", "93", "1234ABC", "A3V5B, B2V6C :"},
       {{",", "A3V5B/ B2V6C :"}}},
      {"the second decimal 4 rounds down",
       night("SS Cyg", "2459288.365", "8.84", "2021-03-14.865", "A17V23B"),
       {"SS Cyg", "2459288.365", "8.8", "K", "85", "93", "1234ABC", "A17V23B"}, {}},
      {"the second decimal 5 rounds up",
       night("SS Cyg", "2459288.375", "8.85", "2021-03-14.875", "A7V9B"),
       {"SS Cyg", "2459288.375", "8.9", "K", "85", "93", "1234ABC", "A7V9B"}, {}},
      {"the second decimal 6 rounds up",
       night("SS Cyg", "2459288.385", "8.86", "2021-03-14.885", "A9V11B"),
       {"SS Cyg", "2459288.385", "8.9", "K", "85", "93", "1234ABC", "A9V11B"}, {}},
      {"rounding up into the next whole magnitude, with its point",
       night("T CrB", "2459288.396", "10.95", "2021-03-14.896", "105-1V1-114"),
       {"T CrB", "2459288.396", "11.0", "K", "105", "114", "na", "105-1V1-114"}, {}},
      {"fainter than a star named by its letters",
       night("SS Cyg", "2459288.406", "<11.60", "2021-03-14.906", "ZB"),
       {"SS Cyg", "2459288.406", "<11.6", "K", "116", "na", "1234ABC", "ZB"}, {}},
      {"fainter than a magnitude, rounded up",
       night("T CrB", "2459288.417", "<11.46", "2021-03-14.917", "11.46"),
       {"T CrB", "2459288.417", "<11.5", "K", "115", "na", "na", "11.46"}, {}},
      {"mu spelled miu",
       night("mu Cep", "2459288.427", "4.00", "2021-03-14.927", "A1V1B"),
       {"miu Cep", "2459288.427", "4.0", "K", "36", "44", "na", "A1V1B"}, {}},
      {"nu in capitals spelled niu, in magnitudes",
       night("NU Cep", "2459288.438", "4.75", "2021-03-14.938", "45-1V1-50 :"),
       {"niu Cep", "2459288.438", "4.8", "KZ", "45", "50", "na", "45-1V1-50 :"}, {}},
      {"a name only beginning with mu keeps its spelling",
       night("Mus X", "2459288.448", "9.50", "2021-03-14.948", "95-0V"),
       {"Mus X", "2459288.448", "9.5", "K", "95", "na", "na", "95-0V"}, {}},
      {"every delimiter in an own-format NOTES",
       night("T CrB", "2459288.458", "9.90", "2021-03-14.958", "mlha, vitr; mesic!"),
       {"T CrB", "2459288.458", "9.9", "K", "na", "na", "na", "mlha, vitr; mesic!"},
       {{",", "mlha/ vitr; mesic!"}, {";", "mlha, vitr/ mesic!"}, {"!", "mlha, vitr; mesic/"}}},
      {"a character outside plain ASCII in NOTES",
       night("SS Cyg", "2459288.469", "7.30", "2021-03-14.969", "V3A5B \xAD"),
       {"SS Cyg", "2459288.469", "7.3", "K", "85", "93", "1234ABC", "V3A5B ?"}, {}},
      {"a catalogue changed since: B was 8.9 when A3V4B gave 8.50",
       night("SS Cyg", "2459288.479", "8.50", "2021-03-14.979", "A3V4B"),
       {"SS Cyg", "2459288.479", "8.5", "K", "na", "na", "1234ABC", "A3V4B"}, {}},
  };
  return rows;
}

// The same night with each accepted delimiter. The fields read back have to be the same, apart
// from NOTES, where the delimiter itself is replaced by "/".
TEST(AavsoReport, EveryDelimiterGivesLinesTheAavsoReadsAsMeant) {
  ReportBench bench;
  std::vector<std::string> lines;
  for (const ReadRow& row : readRows()) lines.push_back(row.outputLine);
  bench.disk.addFile("/start/night.dat", dosLines(lines));
  // The comment line, the empty line, the blanks around "=" and the star in small letters belong
  // to the check: the chart must be found all the same. Stars without an entry get "na".
  bench.disk.addFile("/start/charts.txt", "# the group's charts\r\nss cyg = 1234ABC\r\n\r\n");
  struct Delimiter {
    // The comma appears once as the default and once as an option, and both must give the same
    // report.
    std::vector<std::string> option;  // none: the default
    std::string header;
  };
  const Delimiter delimiters[] = {{{}, ","}, {{"--delimiter", ","}, ","}, {{"--delimiter", ";"}, ";"},
                                  {{"--delimiter=!"}, "!"},   {{"--delimiter", "tab"}, "tab"}};
  for (const Delimiter& d : delimiters) {
    SCOPED_TRACE("delimiter " + d.header);
    std::vector<std::string> arguments = {"--obscode", "XYZ", "--charts", "charts.txt"};
    arguments.insert(arguments.end(), d.option.begin(), d.option.end());
    arguments.push_back("night.dat");
    const Outcome r = bench.run(arguments);
    // Each line is reported, yet the status is not "complete": for the last row the present
    // catalogue gives 8.5 + 0.8 * 3 / 7 = 8.84 and not 8.50, so the observation goes out without
    // its labels.
    EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
    EXPECT_EQ(r.messages,
              "night.dat:14: the catalogue no longer gives this brightness; comparison labels "
              "left out\n"
              "zorlog-aavso: 14 observations reported, 1 without comparison labels\n");
    const ReadBack back = readAsTheAavso(r.out);
    // The parameter lines equal the header and nothing more, as one code makes one block and no
    // further "#OBSCODE=".
    EXPECT_EQ(back.parameters, headerWith("XYZ", d.header));
    // ASSERT and not EXPECT: the loop below indexes back.lines by row, and with fewer lines it
    // would read past the end.
    ASSERT_EQ(back.lines.size(), readRows().size());
    for (size_t i = 0; i < readRows().size(); ++i) {
      const ReadRow& row = readRows()[i];
      SCOPED_TRACE(row.what);
      Fields expected = row.fields;
      const auto notes = row.notesWith.find(d.header);
      // Field 7 is NOTES, the last of the eight. With "!" the text "mlha, vitr; mesic!" becomes
      // "mlha, vitr; mesic/".
      if (notes != row.notesWith.end()) expected[7] = notes->second;
      EXPECT_EQ(back.lines[i], expected);
    }
  }
}

// Two different rules: a delimiter outside the accepted four is refused with the command line,
// while an accepted one that occurs in a star's name costs that line.
TEST(AavsoReport, RefusesDelimitersTheAavsoWouldMisreadAndNamesWhatHoldsOne) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  for (const char* refused : {"|", ".", "a", "#", " ", ";;", "", "\t\t", "comma"}) {
    SCOPED_TRACE(std::string("[") + refused + "]");
    const Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", refused, "night.dat"});
    EXPECT_EQ(r.status, EXIT_USAGE);
    EXPECT_EQ(r.out, "");
    // Just the first line is compared; after it comes the hint to try --help.
    EXPECT_EQ(r.messages.substr(0, r.messages.find('\n')),
              std::string("zorlog-aavso: --delimiter must be , ; ! or tab, not \"") + refused + "\"");
  }
  // A star name is never changed: one that holds the delimiter is left out and named.
  bench.disk.addFile("/start/night.dat",
                     dosLines({SS_CYG_LINE, night("V1;Cyg", "2459288.604", "12.20",
                                                  "2021-03-15.104", "120-2V3-125")}));
  Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", ";", "night.dat"});
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg;2459288.344;8.8;K;85;93;na;A3V5B"},
                                       headerWith("XYZ", ";"))));
  // NOTES may have the delimiter replaced, but a changed NAME would be another star, so the line
  // is left out and the message names the field.
  EXPECT_EQ(r.messages,
            "night.dat:2: left out: the NAME \"V1;Cyg\" holds the delimiter \";\"\n"
            "zorlog-aavso: 1 observation reported, 1 line left out\n");
  // With the default comma the ";" in the name is an ordinary character, and both lines are
  // reported.
  r = bench.run({"--obscode", "XYZ", "night.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
}

// Lines of ABC, DEF, ABC in turn; a fourth of GHI.
const std::vector<std::string> GROUP_NIGHT = {
    handWrittenOutputLine("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "ABC", "A3V5B"),
    handWrittenOutputLine("SS Cyg", "2459288.354", "8.50", "2021-03-14.854", "def", "A0V"),
    handWrittenOutputLine("SS Cyg", "2459288.375", "8.80", "2021-03-14.875", "ABC", "85-3V2-90"),
};
// An observer who is given no code in the tests that use this line.
const std::string GHI_LINE =
    handWrittenOutputLine("R CrB", "2459288.458", "6.64", "2021-03-14.958", "GHI", "6.4-2V3-7.0");

// The lines of a code make one block, even where another observer's lines stand between them in
// the file or in time.
TEST(AavsoReport, EachObserversLinesGoUnderTheirOwnCodeInOneBlock) {
  ReportBench bench;
  bench.disk.addFile("/start/group.dat", dosLines(GROUP_NIGHT));
  const std::vector<std::string> abc = {"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B",
                                        "SS Cyg,2459288.375,8.8,K,85,90,na,85-3V2-90"};
  const std::vector<std::string> def = {"SS Cyg,2459288.354,8.5,K,85,na,na,A0V"};
  // The first block's code is in the header and the second has its own line. The .375 line comes
  // before DEF's .354, because the dates order the lines within a block and not across blocks.
  const std::string twoBlocks =
      dosLines(withHeader({abc[0], abc[1], "#OBSCODE=DEF02", def[0]}, headerWith("XYZ01", ",")));

  // Codes on the command line, or in a file; the group's codes and the AAVSO's in any
  // letter case, the AAVSO's written in upper case.
  Outcome r = bench.run({"--obscode", "abc=xyz01", "--obscode=DEF=Def02", "group.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
  EXPECT_EQ(r.out, twoBlocks);
  const ReadBack back = readAsTheAavso(r.out);
  // Read back, each data line falls under the code of its observer, which the text alone does not
  // make plain.
  EXPECT_EQ(back.codes, (std::vector<std::string>{"XYZ01", "XYZ01", "DEF02"}));

  // A comment line, blanks around "=" and mixed case are accepted here as in the charts file. The
  // observer "def" in the output line is matched with "Def".
  bench.disk.addFile("/start/codes.txt", "ABC=xyz01\r\n# DEF joined in March\r\n Def = DEF02 \r\n");
  EXPECT_EQ(bench.run({"--obscodes", "codes.txt", "group.dat"}).out, twoBlocks);

  // The blocks in the order of their first observation, each in Julian Date order, whatever
  // the order of the files; observers of one AAVSO code share its block.
  bench.disk.addFile("/start/late.dat", dosLines({GROUP_NIGHT[2], GROUP_NIGHT[0]}));
  bench.disk.addFile("/start/early.dat", dosLines({GROUP_NIGHT[1]}));
  // XYZ01 is met first at .375 and then at .344, which moves the beginning of its block back
  // before DEF02's .354. Taking the first line read as the beginning would put the blocks the
  // wrong way round.
  r = bench.run({"--obscodes", "codes.txt", "late.dat", "early.dat"});
  EXPECT_EQ(r.out, twoBlocks);
  // Two observers may share a code when each is given it by name. Their lines then make one block:
  // .344, .354, .375.
  r = bench.run({"--obscode", "ABC=XYZ01", "--obscode", "DEF=XYZ01", "late.dat", "early.dat"});
  EXPECT_EQ(r.out, dosLines(withHeader({abc[0], def[0], abc[1]}, headerWith("XYZ01", ","))));

  // An observer without a code is left out and named.
  bench.disk.addFile("/start/group.dat", dosLines({GROUP_NIGHT[0], GHI_LINE}));
  r = bench.run({"--obscodes", "codes.txt", "group.dat"});
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
  EXPECT_EQ(r.out, dosLines(withHeader({abc[0]}, headerWith("XYZ01", ","))));
  EXPECT_EQ(r.messages,
            "group.dat:2: left out: the observer \"GHI\" has no AAVSO code: give it with "
            "--obscode GHI=CODE\n"
            "zorlog-aavso: 1 observation reported, 1 line left out\n");
}

// --split: one report per AAVSO code, as WebObs takes one observer's file at a time; none
// written over, none left half written.
TEST(AavsoReport, SplitWritesOneReportPerObserverIntoItsDirectory) {
  ReportBench bench;
  bench.disk.addFile("/start/group.dat", dosLines(GROUP_NIGHT));
  // The directory has to be there: the program does not create it, as the run into "none" further
  // down shows.
  bench.disk.addDirectory("/start/out");
  Outcome r = bench.run({"--obscode", "abc=xyz01", "--obscode=DEF=def02", "--split", "out", "group.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
  EXPECT_EQ(r.out, "");
  // The names are listed in the order of the blocks, that is by each one's first observation.
  EXPECT_EQ(r.messages, "zorlog-aavso: 3 observations reported into out/XYZ01.txt, out/DEF02.txt\n");
  EXPECT_EQ(bench.disk.file("/start/out/XYZ01.txt"),
            dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B",
                                 "SS Cyg,2459288.375,8.8,K,85,90,na,85-3V2-90"},
                                headerWith("XYZ01", ","))));
  EXPECT_EQ(bench.disk.file("/start/out/DEF02.txt"),
            dosLines(withHeader({"SS Cyg,2459288.354,8.5,K,85,na,na,A0V"}, headerWith("DEF02", ","))));

  // Run again: the first report that exists refuses them all.
  const std::vector<std::string> before = bench.disk.files();
  // The closing slash adds no second one: the name in the message is "out/XYZ01.txt" as before.
  r = bench.run({"--obscode", "ABC=XYZ01", "--obscode=DEF=DEF02", "--split", "out/", "group.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages, "zorlog-aavso: \"out/XYZ01.txt\" exists already: name a new file for the report of XYZ01\n");
  // The names are checked before the writing starts, so DEF02's report is not written either.
  EXPECT_EQ(bench.disk.files(), before);

  // A directory that is not there: nothing written.
  r = bench.run({"--obscode", "ABC=XYZ01", "--obscode=DEF=DEF02", "--split", "none", "group.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  // The search starts at 14, just past "zorlog-aavso: ", so it finds the colon after the file
  // name. The reason that follows is left out of the comparison.
  EXPECT_EQ(r.messages.substr(0, r.messages.find(':', 14)), "zorlog-aavso: cannot write the report \"none/XYZ01.txt\"");
  EXPECT_EQ(bench.disk.files(), before);

  // --split and --output each say where the report goes, so giving both is a wrong command line.
  r = bench.run({"--obscode", "XYZ", "--split", "out", "--output", "r.txt", "group.dat"});
  EXPECT_EQ(r.status, EXIT_USAGE);
}

// A line whose observer column is blank is named so that its hint can be followed: "-"
// stands for the blank observer, on the command line and in a file of codes.
TEST(AavsoReport, ALineWithABlankObserverGoesUnderTheCodeOfTheDash) {
  ReportBench bench;
  const std::string blank =
      handWrittenOutputLine("SS Cyg", "2459288.354", "8.50", "2021-03-14.854", "", "A0V");
  bench.disk.addFile("/start/group.dat", dosLines({GROUP_NIGHT[0], blank}));
  Outcome r = bench.run({"--obscode", "ABC=XYZ01", "group.dat"});
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
  // The hint has to work as printed: the next run gives the code to "-" just as it says.
  EXPECT_EQ(r.messages,
            "group.dat:2: left out: the observer is blank and has no AAVSO code: give it with "
            "--obscode -=CODE\n"
            "zorlog-aavso: 1 observation reported, 1 line left out\n");
  const std::string both = dosLines(withHeader({"SS Cyg,2459288.344,8.8,K,85,93,na,A3V5B", "#OBSCODE=DEF02",
                                                "SS Cyg,2459288.354,8.5,K,85,na,na,A0V"},
                                               headerWith("XYZ01", ",")));
  r = bench.run({"--obscode", "ABC=XYZ01", "--obscode", "-=DEF02", "group.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
  EXPECT_EQ(r.out, both);
  // The same pairing from a file, where "-" stands on the left of "=" like any observer's code.
  bench.disk.addFile("/start/codes.txt", "ABC=XYZ01\r\n-=DEF02\r\n");
  EXPECT_EQ(bench.run({"--obscodes", "codes.txt", "group.dat"}).out, both);
}

// A plain code without an observer covers one observer's lines; more than one refuses the report,
// since the others would be filed under the wrong code.
TEST(AavsoReport, OneCodeTakesOneObserversLinesOnly) {
  ReportBench bench;
  bench.disk.addFile("/start/group.dat", dosLines(GROUP_NIGHT));
  Outcome r = bench.run({"--obscode", "XYZ", "group.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.out, "");
  // The observers are listed in upper case and sorted, so "def" is shown as DEF. The first of them
  // is used as the example in both hints.
  EXPECT_EQ(r.messages,
            "zorlog-aavso: the lines are of 2 observers (ABC, DEF), not all XYZ's: give each "
            "their code (--obscode ABC=CODE ...) or report one of them (--observer ABC)\n");

  // The selection acts before the observers are counted, so one is left and the plain code holds.
  r = bench.run({"--obscode", "XYZ", "--observer", "Def", "group.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE) << r.messages;
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg,2459288.354,8.5,K,85,na,na,A0V"})));

  // Written nowhere when nothing is selected.
  for (const std::vector<std::string>& selection :
       {std::vector<std::string>{"--observer", "GHI"}, {"--star", "R CrB"}}) {
    std::vector<std::string> arguments = {"--obscode", "XYZ", "--output", "r.txt"};
    arguments.insert(arguments.end(), selection.begin(), selection.end());
    arguments.push_back("group.dat");
    r = bench.run(arguments);
    EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.messages, "zorlog-aavso: no line of the files is selected: nothing written\n");
    // nullopt means that the file does not exist: a run that selects nothing leaves no empty
    // report behind.
    EXPECT_EQ(bench.disk.file("/start/r.txt"), std::nullopt);
  }
}

// A fault in a file of codes or charts refuses the whole report, where a fault in a file of
// observations costs one line: a wrong pairing would touch many observations.
TEST(AavsoReport, RefusesCodeAndChartFilesWithAFaultyLine) {
  ReportBench bench;
  bench.disk.addFile("/start/group.dat", dosLines(GROUP_NIGHT));
  // The codes come from the file under test alone, so a pass cannot be owed to codes on the
  // command line.
  const std::vector<std::string> codes = {"--obscodes", "f.txt", "group.dat"};
  // Both observers have their codes here, so the refusal can come from the charts file alone.
  const std::vector<std::string> charts = {"--obscode", "ABC=XYZ01", "--obscode", "DEF=D2",
                                           "--charts", "f.txt", "group.dat"};
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {"no equals sign", "ABC=XYZ01\r\nDEF DEF02\r\n", codes,
       "f.txt:2: \"DEF DEF02\" is not GROUPCODE=AAVSOCODE\n"},
      {"an AAVSO code too long", "\r\nABC=ABCDEFGHIJK\r\n", codes,
       "f.txt:2: an AAVSO observer code is 1 to 10 letters and digits, not \"ABCDEFGHIJK\"\n"},
      {"a chart holding a delimiter", "SS Cyg=12,34\r\n", charts,
       "f.txt:1: a chart identifier is plain ASCII text without \",\", \";\" or \"!\", not "
       "\"12,34\"\n"},
      {"a chart file without charts", "SS Cyg\r\n", charts, "f.txt:1: \"SS Cyg\" is not STAR=CHARTID\n"},
      {"a star given two charts", "SS Cyg=1234ABC\r\nss cyg=2345BCD\r\n", charts,
       "f.txt:2: ss cyg is given a chart twice\n"},
      {"an observer given two codes", "DEF=D2\r\nABC=XYZ01\r\nabc=XYZ02\r\n", codes,
       "f.txt:3: abc is given a code twice\n"},
      {"an observer given a code on the command line and in the file", "ABC=XYZ01\r\n",
       {"--obscode", "abc=XYZ01", "--obscodes", "f.txt", "group.dat"},
       "f.txt:1: ABC is given a code twice\n"},
      {"a file that is not there", "", {"--obscodes", "none.txt", "group.dat"},
       "zorlog-aavso: cannot read the --obscodes file \"none.txt\": no such file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaced for each case. The case of the missing file names none.txt instead, and f.txt plays
    // no part in it.
    bench.disk.addFile("/start/f.txt", c.file);
    const std::vector<std::string>& arguments = c.arguments;
    const Outcome r = bench.run(arguments);
    EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
    EXPECT_EQ(r.out, "");
    // One message in each case. Line numbers count empty lines too, and a key given twice is told
    // at its second place, in the spelling used there, although the keys are compared in upper
    // case. A code from the command line counts as the first.
    EXPECT_EQ(r.messages, c.message);
  }
}

}  // namespace
}  // namespace zorlog
