#include "aavso/report_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/version_and_help.h"
#include "files/star_catalogue.h"
#include "platform/virtual_disk.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/output_line_fixture.h"

namespace zorlog {
namespace {

const char NUMERIC = static_cast<char>(MARK_NUMERIC);

// The program directory C:\ZORLOG (C: is /home) with its catalogue, and the zorlog.cfg
// naming it in the folder the program is started in.
std::string catalogueText() {
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                 {"B", "9.3", '!'},
                                 {"C", "10.1", '!'},
                                 {"ZA", "11.0", '!'},
                                 {"ZB", "11.6", '!'}}),
      // A chart that labels its comparison stars by magnitude.
      catalogueRecord("R CrB", {{"A", "6.4", NUMERIC}, {"B", "7.0", NUMERIC}, {"C", "11.0", NUMERIC}}),
      catalogueRecord("T CrB", {{"A", "9.5", ' '}, {"B", "9.9", ' '}}),
      catalogueRecord("ASASSN-13cgx", {{"A", "12.1", '!'}, {"B", "12.6", '!'}}),
  });
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string messages;
};

struct ReportBench {
  VirtualDisk disk{"/start", "/home"};

  explicit ReportBench(bool installed = true) {
    if (!installed) return;
    disk.addFile("/start/zorlog.cfg", "C:\\ZORLOG\r\n\\DATABAZE\r\n");
    disk.addFile("/home/zorlog/prom.vlr", catalogueText());
  }

  Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, messages;
    Outcome r;
    r.status = runAavsoReport(arguments, disk, out, messages);
    r.out = out.str();
    r.messages = messages.str();
    return r;
  }
};

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

const std::vector<std::string> HEADER = {"#TYPE=Visual",   "#OBSCODE=XYZ", "#SOFTWARE=zorlog-aavso 1.0",
                                         "#DELIM=|",       "#DATE=JD",     "#OBSTYPE=Visual"};

std::vector<std::string> withHeader(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& header = HEADER) {
  std::vector<std::string> all = header;
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// One output line of the night of 2021-03-14 and the report line it gives.
struct TableRow {
  const char* what;
  std::string outputLine;
  std::string reportLine;
};

std::string night(const std::string& star, const std::string& jd, const std::string& brightness,
                  const std::string& utDate, const std::string& estimates) {
  return handWrittenOutputLine(star, jd, brightness, utDate, "ABC", estimates);
}

const std::vector<TableRow>& table() {
  static const std::vector<TableRow> rows = {
      {"letters through the catalogue",
       night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
       "SS Cyg|2459288.344|8.80|K|85|93|na|A3V5B"},
      {"two estimates, the second uncertain: the comparison stars of the first",
       night("SS Cyg", "2459288.354", "9.15", "2021-03-14.854", "A3V5B, B2V6C :"),
       "SS Cyg|2459288.354|9.15|: K|85|93|na|A3V5B, B2V6C :"},
      {"numeric notation in tenths",
       night("SS Cyg", "2459288.375", "8.80", "2021-03-14.875", "85-3V2-90"),
       "SS Cyg|2459288.375|8.80|K|85|90|na|85-3V2-90"},
      {"9.99 in the wider mask, a blank in front",
       night("SS Cyg", "2459288.385", " 9.99", "2021-03-14.885", "B2V3C"),
       "SS Cyg|2459288.385|9.99|K|93|101|na|B2V3C"},
      {"V first", night("SS Cyg", "2459288.396", "7.30", "2021-03-14.896", "V3A5B"),
       "SS Cyg|2459288.396|7.30|K|85|93|na|V3A5B"},
      {"one-sided: one comparison star",
       night("SS Cyg", "2459288.417", "8.50", "2021-03-14.917", "A0V"),
       "SS Cyg|2459288.417|8.50|K|85|na|na|A0V"},
      {"two-letter identifiers, uncertain",
       night("SS Cyg", "2459288.438", "11.24", "2021-03-14.938", "ZA2V3ZB :"),
       "SS Cyg|2459288.438|11.24|: K|110|116|na|ZA2V3ZB :"},
      {"rewritten in magnitudes for a chart labelled by magnitude",
       night("R CrB", "2459288.458", "6.64", "2021-03-14.958", "6.4-2V3-7.0"),
       "R CrB|2459288.458|6.64|K|64|70|na|6.4-2V3-7.0"},
      {"rewritten, uncertain, a label of three digits",
       night("R CrB", "2459288.479", "7.80", "2021-03-14.979", "7.0-1V4-11.0 :"),
       "R CrB|2459288.479|7.80|: K|70|110|na|7.0-1V4-11.0 :"},
      {"fainter than: no comparison stars",
       night("R CrB", "2459288.521", "<11.00", "2021-03-15.021", "C"),
       "R CrB|2459288.521|<11.00|K|na|na|na|C"},
      {"Argelander: no comparison stars",
       night("T CrB", "2459288.542", "9.80", "2021-03-15.042", "A3V, V1B"),
       "T CrB|2459288.542|9.80|K|na|na|na|A3V, V1B"},
      {"own format", night("T CrB", "2459288.552", "9.90", "2021-03-15.052", "mlha, podle oka"),
       "T CrB|2459288.552|9.90|K|na|na|na|mlha, podle oka"},
      {"own format without a text", night("T CrB", "2459288.563", "10.00", "2021-03-15.063", ""),
       "T CrB|2459288.563|10.00|K|na|na|na|na"},
      {"a name of 12 characters over the Julian Date",
       night("ASASSN-13cgx", "2459288.583", "12.30", "2021-03-15.083", "A2V3B"),
       "ASASSN-13cgx|2459288.583|12.30|K|121|126|na|A2V3B"},
      {"a name of 11 characters not in the catalogue, in magnitudes",
       night("NSV 1234567", "2459288.604", "12.20", "2021-03-15.104", "120-2V3-125"),
       "NSV 1234567|2459288.604|12.20|K|120|125|na|120-2V3-125"},
  };
  return rows;
}

TEST(AavsoReport, TurnsEachKindOfLineIntoItsReportLine) {
  ReportBench bench;
  std::vector<std::string> lines, expected;
  for (const TableRow& row : table()) {
    lines.push_back(row.outputLine);
    expected.push_back(row.reportLine);
  }
  bench.disk.addFile("/start/night.dat", dosLines(lines));
  const Outcome r = bench.run({"--obscode", "XYZ", "night.dat"});
  EXPECT_EQ(r.out, dosLines(withHeader(expected)));
  EXPECT_EQ(r.messages, "zorlog-aavso: 15 observations reported\n");
  EXPECT_EQ(r.status, REPORT_COMPLETE);

  // Row by row, so that a wrong row is named.
  for (const TableRow& row : table()) {
    SCOPED_TRACE(row.what);
    bench.disk.addFile("/start/one.dat", row.outputLine + "\r\n");
    EXPECT_EQ(bench.run({"--obscode=XYZ", "one.dat"}).out,
              dosLines(withHeader({row.reportLine})));
  }
}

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
  const Outcome r = bench.run({"--obscode", "XYZ", "night.dat", "more.dat"});
  EXPECT_EQ(r.out, dosLines(withHeader({"SS Cyg|2459288.344|8.80|K|85|93|na|A3V5B",
                                        "SS Cyg|2459288.375|8.80|K|85|90|na|85-3V2-90"})));
  EXPECT_EQ(r.messages,
            "night.dat:2: left out: no brightness: a CCD observation, or an extended format that "
            "was never finished\n"
            "night.dat:3: left out: too short: 19 columns, the UT date ends in column 48\n"
            "night.dat:4: left out: the Julian Date \"24592x8.354\" does not read as a number\n"
            "night.dat:5: left out: the star \"V404 Cyg\" is not in the catalogue, so the "
            "comparison stars of \"A2V3B\" cannot be read\n"
            "more.dat:1: left out: the NOTES holds a character that is not plain ASCII\n"
            "zorlog-aavso: 2 observations reported, 5 lines left out\n");
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
}

TEST(AavsoReport, NeverWritesAFieldHoldingTheDelimiter) {
  ReportBench bench;
  std::vector<std::string> lines;
  for (const TableRow& row : table()) lines.push_back(row.outputLine);
  bench.disk.addFile("/start/night.dat", dosLines(lines));
  int refused = 0;
  for (int code = 32; code <= 126; ++code) {
    const char delimiter = static_cast<char>(code);
    if (delimiter == ' ' || delimiter == '#') continue;
    SCOPED_TRACE(std::string("delimiter ") + delimiter);
    const Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", std::string(1, delimiter), "night.dat"});
    if (r.status == REPORT_NOT_WRITTEN) {
      ++refused;
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.messages.find(std::string("the delimiter \"") + delimiter + "\" occurs in the "),
                std::string::npos)
          << r.messages;
      EXPECT_NE(r.messages.find("no report written: choose another delimiter with --delimiter"),
                std::string::npos);
      continue;
    }
    ASSERT_EQ(r.status, REPORT_COMPLETE) << r.messages;
    std::istringstream report(r.out);
    std::string line;
    int observations = 0;
    while (std::getline(report, line)) {
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r');
      line.pop_back();
      if (line[0] == '#') continue;
      ++observations;
      EXPECT_EQ(std::count(line.begin(), line.end(), delimiter), 7) << line;
    }
    EXPECT_EQ(observations, 15);
  }
  // The estimates hold commas and blanks, the dates points, the missing fields "na".
  for (const char* taken : {",", ".", "n", "a", "K", ":", "<", "-", "2"}) {
    SCOPED_TRACE(taken);
    const Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", taken, "night.dat"});
    EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  }
  for (const char* free : {"|", ";", "!"}) {
    SCOPED_TRACE(free);
    EXPECT_EQ(bench.run({"--obscode", "XYZ", "--delimiter", free, "night.dat"}).status,
              REPORT_COMPLETE);
  }
  EXPECT_GT(refused, 0);
}

TEST(AavsoReport, NamesTheFirstFieldHoldingTheDelimiter) {
  ReportBench bench;
  bench.disk.addFile(
      "/start/night.dat",
      dosLines({night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B"),
                night("SS Cyg", "2459288.354", "9.15", "2021-03-14.854", "A3V5B, B2V6C :"),
                night("T CrB", "2459288.542", "9.80", "2021-03-15.042", "A3V, V1B"),
                night("T CrB", "2459288.552", "9.90", "2021-03-15.052", "mlha, podle oka")}));
  const Outcome r = bench.run({"--obscode", "XYZ", "--delimiter", ",", "night.dat"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages,
            "night.dat:2: the delimiter \",\" occurs in the NOTES \"A3V5B, B2V6C :\" (and in 2 "
            "more lines)\n"
            "zorlog-aavso: no report written: choose another delimiter with --delimiter\n");
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

const std::string SS_CYG_LINE = night("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "A3V5B");

TEST(AavsoReport, TakesTheCatalogueFromZorlogCfgOrTheOption) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  bench.disk.addFile("/start/other.vlr",
                     catalogueFileText({catalogueRecord("SS Cyg", {{"A", "8.0", '!'}, {"B", "9.6", '!'}})}));
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg|2459288.344|8.80|K|85|93|na|A3V5B"})));
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "--catalogue", "other.vlr", "night.dat"}).out,
            dosLines(withHeader({"SS Cyg|2459288.344|8.80|K|80|96|na|A3V5B"})));

  // A program directory named with a trailing backslash, in quotes, on a cfg without CR LF.
  bench.disk.addFile("/start/zorlog.cfg", "\"C:\\ZORLOG\\\"");
  EXPECT_EQ(bench.run({"--obscode", "XYZ", "night.dat"}).status, REPORT_COMPLETE);

  struct Missing {
    const char* what;
    std::vector<std::string> arguments;
    std::string cfg;  // empty: no zorlog.cfg
    std::string message;
  };
  const Missing cases[] = {
      {"no zorlog.cfg", {"--obscode", "XYZ", "night.dat"}, "",
       "zorlog-aavso: no catalogue: zorlog.cfg is not in the current directory; name the "
       "catalogue with --catalogue FILE\n"},
      {"an empty zorlog.cfg", {"--obscode", "XYZ", "night.dat"}, "\r\n",
       "zorlog-aavso: no catalogue: zorlog.cfg names no program directory; name the catalogue "
       "with --catalogue FILE\n"},
      {"a program directory without prom.vlr", {"--obscode", "XYZ", "night.dat"}, "C:\\ELSEWHERE\r\n",
       "zorlog-aavso: cannot read the catalogue \"C:\\ELSEWHERE\\prom.vlr\": no such directory\n"},
      {"a catalogue option naming no file", {"--obscode", "XYZ", "--catalogue", "none.vlr", "night.dat"},
       "", "zorlog-aavso: cannot read the catalogue \"none.vlr\": no such file\n"},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.what);
    ReportBench empty(false);
    empty.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
    if (!c.cfg.empty()) empty.disk.addFile("/start/zorlog.cfg", c.cfg);
    const Outcome r = empty.run(c.arguments);
    EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.messages, c.message);
  }
}

TEST(AavsoReport, ReadsTheFirstStarsOfATooLongCatalogue) {
  ReportBench bench;
  bench.disk.addFile("/home/zorlog/prom.vlr", generatedCatalogueText(MAX_STARS + 1));
  bench.disk.addFile(
      "/start/night.dat",
      dosLines({night(generatedStarName(MAX_STARS), "2459288.344", "8.80", "2021-03-14.844", "A1V1B"),
                night(generatedStarName(MAX_STARS + 1), "2459288.354", "8.80", "2021-03-14.854",
                      "A1V1B")}));
  const Outcome r = bench.run({"--obscode", "XYZ", "night.dat"});
  EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
  EXPECT_EQ(r.messages,
            "zorlog-aavso: the catalogue \"C:\\ZORLOG\\prom.vlr\" holds more than 2500 stars: the "
            "first 2500 were read\n"
            "night.dat:2: left out: the star \"STAR2501\" is not in the catalogue, so the "
            "comparison stars of \"A1V1B\" cannot be read\n"
            "zorlog-aavso: 1 observation reported, 1 line left out\n");
}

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
    const Outcome r = bench.run({"--obscode", "XYZ", "night.dat", c.file});
    EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.messages, c.message);
  }
}

TEST(AavsoReport, WritesANamedFileWholeAndNeverOverAnother) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  const std::string report = dosLines(withHeader({"SS Cyg|2459288.344|8.80|K|85|93|na|A3V5B"}));

  Outcome r = bench.run({"--obscode", "XYZ", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_COMPLETE);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages, "zorlog-aavso: 1 observation reported into report.txt\n");
  EXPECT_EQ(bench.disk.file("/start/report.txt"), report);

  // Run again onto the same name: refused before anything is read, the file untouched.
  bench.disk.addFile("/start/night.dat", "garbage\r\n");
  r = bench.run({"--obscode", "ABC", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages,
            "zorlog-aavso: \"report.txt\" exists already: name a new file for the report\n");
  EXPECT_EQ(bench.disk.file("/start/report.txt"), report);

  // A disk that fills up while the report is written leaves no report and nothing beside it.
  ReportBench full;
  full.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  const std::vector<std::string> before = full.disk.files();
  full.disk.setDiskFullAfter(40);
  r = full.run({"--obscode", "XYZ", "--output", "report.txt", "night.dat"});
  EXPECT_EQ(r.status, REPORT_NOT_WRITTEN);
  EXPECT_EQ(r.messages,
            "zorlog-aavso: cannot write the report \"report.txt\": disk full\n");
  EXPECT_EQ(full.disk.files(), before);
}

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
      {{"--from", "2459288.375"}, {"2459288.458", "2459288.375", "2459288.417"}},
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
    EXPECT_EQ(r.status, REPORT_LINES_LEFT_OUT);
    std::vector<std::string> dates;
    std::istringstream report(r.out);
    for (std::string line; std::getline(report, line);)
      if (line[0] != '#') dates.push_back(line.substr(line.find('|') + 1, 11));
    EXPECT_EQ(dates, c.dates);
    EXPECT_NE(r.messages.find("night.dat:5: left out: too short"), std::string::npos);
  }
}

TEST(AavsoReport, WritesTheChartAndTheDelimiterChosen) {
  ReportBench bench;
  bench.disk.addFile("/start/night.dat", SS_CYG_LINE + "\r\n");
  const Outcome r =
      bench.run({"--obscode=K1ABC", "--chart", "Velora-2021/3", "--delimiter", ";", "night.dat"});
  EXPECT_EQ(r.out, dosLines({"#TYPE=Visual", "#OBSCODE=K1ABC", "#SOFTWARE=zorlog-aavso 1.0",
                             "#DELIM=;", "#DATE=JD", "#OBSTYPE=Visual",
                             "SS Cyg;2459288.344;8.80;K;85;93;Velora-2021/3;A3V5B"}));
}

TEST(AavsoReport, HelpAndWrongCommandLines) {
  ReportBench bench;
  Outcome r = bench.run({"--help"});
  EXPECT_EQ(r.status, REPORT_COMPLETE);
  EXPECT_EQ(r.out.rfind("Usage: zorlog-aavso --obscode CODE [options] FILE...\n", 0), 0u);
  for (const char* option :
       {"--obscode", "--catalogue", "--delimiter", "--chart", "--star", "--from", "--to", "--output"})
    EXPECT_NE(r.out.find(std::string("  ") + option + " "), std::string::npos) << option;
  EXPECT_EQ(r.messages, "");

  r = bench.run({"night.dat"});
  EXPECT_EQ(r.status, EXIT_USAGE);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages,
            "zorlog-aavso: the AAVSO observer code is required: --obscode CODE\n"
            "Try 'zorlog-aavso --help'.\n");
}

}  // namespace
}  // namespace zorlog
