/*
 * Drives runChart() from the command line to the bytes of the files, on a virtual disk and against
 * a local HTTP server. ChartBench sets up the disk with a catalogue, a configuration and one chart
 * answer, and its run() gathers status, output and messages into an Outcome. The tests compare
 * these and the files with texts built by the catalogue fixtures. Several tests run more than once
 * on one bench, so a later run sees what the earlier one wrote.
 */
#include "chart/chart_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalogue/star_catalogue.h"
#include "chart/test_chart_answers.h"
#include "common/version_and_help.h"
#include "platform/disk.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/local_http_server.h"

namespace zorlog {
namespace {

// The paths as the disk stores them. The program's messages name the same catalogue as
// C:\ZORLOG\prom.vlr, because C: is /home.
const std::string CATALOGUE = "/home/zorlog/prom.vlr";
const std::string CHARTS = "/home/zorlog/charts.txt";
// The mark the import gives its magnitudes. It is shown as the bytes C2 A1, so it can be told from
// the "!" of the old records in the output.
const char NUMERIC = static_cast<char>(MARK_NUMERIC);

// R CrB and U Gem stand before and after SS Cyg, so a replacement that moved or damaged a
// neighbour would show in the comparison.
const std::string R_CRB = catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}});
const std::string SS_CYG = catalogueRecord("SS Cyg", {{"A", "8.2", '!'}, {"B", "8.9", '!'}, {"C", "9.6", '!'}});
const std::string U_GEM = catalogueRecord("U Gem", {{"A", "8.8", NUMERIC}});
// The record the chart of ssCygAnswer() gives.
const std::string SS_CYG_FROM_CHART = catalogueRecord(
    "SS Cyg", {{"A", "8.5", NUMERIC}, {"B", "9.3", NUMERIC}, {"C", "10.1", NUMERIC}, {"D", "10.1", NUMERIC},
               {"E", "11.2", NUMERIC}});

// The status starts at -1, which is neither CHART_DONE nor CHART_REFUSED, so an Outcome that was
// not filled in passes for neither.
struct Outcome {
  int status = -1;
  std::string out;
  std::string messages;
};

// The program directory C:\ZORLOG (C: is /home) with a catalogue of three stars, and the
// zorlog.cfg naming it where the program starts; the chart of SS Cyg in sscyg.json there.
struct ChartBench {
  // The first path is where the program starts, so a bare name such as sscyg.json means
  // /start/sscyg.json.
  VirtualDisk disk{"/start", "/home"};
  // Kept as a member so that a test can compare the file with the text the bench began with.
  const std::string catalogue = catalogueFileText({R_CRB, SS_CYG, U_GEM});

  ChartBench() {
    disk.addFile("/start/zorlog.cfg", "C:\\ZORLOG\r\n\\DATABAZE\r\n");
    disk.addFile(CATALOGUE, catalogue);
    disk.addFile("/start/sscyg.json", ssCygAnswer());
  }

  // The streams are new for each call, so an Outcome holds the words of one run, while the disk
  // stays and carries the files over to the next.
  Outcome run(const std::vector<std::string>& arguments, const ToolEnvironment& environment = {}) {
    std::ostringstream out, messages;
    Outcome r;
    r.status = runChart(arguments, "9.8.7", disk, out, messages, environment);
    r.out = out.str();
    r.messages = messages.str();
    return r;
  }
  // A missing file reads as "(none)", which makes a failed comparison readable; tests that expect
  // a file to be absent ask disk.file() itself.
  std::string file(const std::string& path) const { return disk.file(path).value_or("(none)"); }
};

TEST(ChartImport, ReplacesTheStarsRecordInPlaceAndKeepsEveryOtherByteForByte) {
  ChartBench bench;
  // No option names a catalogue here, so this run also covers finding it through zorlog.cfg.
  const Outcome r = bench.run({"import", "sscyg.json"});
  EXPECT_EQ(r.status, CHART_DONE) << r.messages;
  EXPECT_EQ(bench.file(CATALOGUE), catalogueFileText({R_CRB, SS_CYG_FROM_CHART, U_GEM}));
  // The bench has no charts file, so the import makes one, with CR LF at the line's end.
  EXPECT_EQ(bench.file(CHARTS), "SS Cyg=X28147ABC\r\n");
  // The old record beside the new one, the mark shown as its glyph.
  EXPECT_NE(r.out.find("SS Cyg: the record is replaced\n  old: SS Cyg      A 8.2  !  B 8.9  !  C 9.6  !\n"
                       "  new: SS Cyg      A 8.5  \xC2\xA1  B 9.3  \xC2\xA1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.messages,
            "zorlog-chart: SS Cyg: 1 comparison star without a V magnitude left out\n"
            "zorlog-chart: 1 chart imported into C:\\ZORLOG\\prom.vlr\n");
}

TEST(ChartImport, TheSameAnswerAgainWritesNothing) {
  ChartBench bench;
  // ASSERT, because the second run proves nothing unless the first one has stored the record.
  ASSERT_EQ(bench.run({"import", "sscyg.json"}).status, CHART_DONE);
  const std::string catalogue = bench.file(CATALOGUE);
  // A full disk: the import would fail at its first write.
  bench.disk.setDiskFullAfter(0);
  const Outcome again = bench.run({"import", "sscyg.json"});
  EXPECT_EQ(again.status, CHART_DONE) << again.messages;
  EXPECT_NE(again.out.find("SS Cyg: the catalogue holds this record already"), std::string::npos);
  EXPECT_NE(again.messages.find("zorlog-chart: nothing to change"), std::string::npos);
  EXPECT_EQ(bench.file(CATALOGUE), catalogue);
}

TEST(ChartImport, DryRunTellsAndWritesNothing) {
  ChartBench bench;
  const Outcome r = bench.run({"import", "sscyg.json", "--dry-run"});
  EXPECT_EQ(r.status, CHART_DONE);
  EXPECT_NE(r.out.find("  new: SS Cyg      A 8.5"), std::string::npos);
  EXPECT_NE(r.messages.find("--dry-run: nothing written"), std::string::npos);
  EXPECT_EQ(bench.file(CATALOGUE), bench.catalogue);
  // A dry run must not make the charts file either, not even an empty one.
  EXPECT_FALSE(bench.disk.file(CHARTS));
}

TEST(ChartImport, ANewStarGoesAtTheEndAndAFullCatalogueRefusesIt) {
  ChartBench bench;
  // The answer gives 11.0 before 9.8, while the record expected below has A 9.8 and B 11.0: the
  // identifiers follow the brightness, not the answer's order.
  bench.disk.addFile("/start/rsoph.json", testAnswer("X77", "RS Oph", {{"110", 11.0, ""}, {"98", 9.8, ""}}));
  // Holds a remark, another star and SS Cyg in small letters, with bare LF line ends, to see what
  // survives when one line is replaced and one is added.
  bench.disk.addFile(CHARTS, "# the group's charts\nR CrB=X111\nss cyg=X1\n");
  const Outcome r = bench.run({"import", "rsoph.json", "sscyg.json"});
  EXPECT_EQ(r.status, CHART_DONE) << r.messages;
  EXPECT_EQ(bench.file(CATALOGUE),
            catalogueFileText({R_CRB, SS_CYG_FROM_CHART, U_GEM,
                               catalogueRecord("RS Oph", {{"A", "9.8", NUMERIC}, {"B", "11.0", NUMERIC}})}));
  // The star's line replaced (the catalogue's spelling), the others kept, the file's line ends.
  EXPECT_EQ(bench.file(CHARTS), "# the group's charts\nR CrB=X111\nSS Cyg=X28147ABC\nRS Oph=X77\n");

  ChartBench full;
  // Puts a catalogue of MAX_STARS stars in place of the bench's three, so that one more star has
  // no room.
  full.disk.addFile(CATALOGUE, generatedCatalogueText(MAX_STARS));
  full.disk.addFile("/start/rsoph.json", testAnswer("X77", "RS Oph", {{"98", 9.8, ""}}));
  const Outcome refused = full.run({"import", "rsoph.json"});
  EXPECT_EQ(refused.status, CHART_REFUSED);
  EXPECT_EQ(refused.messages, "zorlog-chart: RS Oph: the catalogue \"C:\\ZORLOG\\prom.vlr\" holds 2500 stars, as "
                              "many as it can: nothing imported\n");
  EXPECT_EQ(full.file(CATALOGUE), generatedCatalogueText(MAX_STARS));
}

TEST(ChartImport, NameAndFilesOfTheCommandLine) {
  ChartBench bench;
  // The first 12 characters of this name are "V1500 Cygni" and a blank; the blank is dropped, so
  // 11 characters reach the record and the charts file.
  bench.disk.addFile("/start/cyg.json", testAnswer("X5", "V1500 Cygni Nova", {{"85", 8.5, ""}}));
  const Outcome r = bench.run({"import", "cyg.json", "--catalogue", "/start/my.vlr", "--charts", "/start/c.txt"});
  EXPECT_EQ(r.status, CHART_REFUSED);  // no such catalogue
  // The same command succeeds once the catalogue exists: the import adds to a catalogue but does
  // not make one.
  bench.disk.addFile("/start/my.vlr", catalogueFileText({R_CRB}));
  const Outcome cut = bench.run({"import", "cyg.json", "--catalogue", "/start/my.vlr", "--charts", "/start/c.txt"});
  EXPECT_EQ(cut.status, CHART_DONE) << cut.messages;
  EXPECT_NE(cut.messages.find("the star name \"V1500 Cygni Nova\" is cut to the catalogue's 12 characters: "
                              "\"V1500 Cygni\""),
            std::string::npos);
  EXPECT_EQ(bench.file("/start/my.vlr"),
            catalogueFileText({R_CRB, catalogueRecord("V1500 Cygni", {{"A", "8.5", NUMERIC}})}));
  EXPECT_EQ(bench.file("/start/c.txt"), "V1500 Cygni=X5\r\n");
  EXPECT_EQ(bench.file(CATALOGUE), bench.catalogue);
  // The name in small letters still finds the star, and the output has the catalogue's spelling,
  // "SS Cyg".
  const Outcome named = bench.run({"import", "sscyg.json", "--name", "ss cyg", "--dry-run"});
  EXPECT_NE(named.out.find("SS Cyg: the record is replaced"), std::string::npos);
}

// Without --catalogue the catalogue is prom.vlr of the program directory ZORLOG_DIR names,
// before the one of zorlog.cfg; its charts.txt beside it.
TEST(ChartImport, TheProgramDirectoryOfZorlogDirComesBeforeZorlogCfg) {
  ChartBench bench;
  // Two catalogues now exist, this one and that of zorlog.cfg. It holds R CrB alone, so SS Cyg is
  // added here, where the other would have it replaced.
  bench.disk.addFile("/elsewhere/prom.vlr", catalogueFileText({R_CRB}));
  ToolEnvironment environment;
  environment.programDirectory = "/elsewhere";
  const Outcome r = bench.run({"import", "sscyg.json"}, environment);
  EXPECT_EQ(r.status, CHART_DONE) << r.messages;
  EXPECT_EQ(bench.file("/elsewhere/prom.vlr"), catalogueFileText({R_CRB, SS_CYG_FROM_CHART}));
  // "(none)" would mean that charts.txt was not made beside the catalogue used.
  EXPECT_NE(bench.file("/elsewhere/charts.txt"), "(none)");
  EXPECT_EQ(bench.file(CATALOGUE), bench.catalogue);  // zorlog.cfg's stays as it was
}

TEST(ChartImport, RefusalsChangeNothing) {
  // One way to make the import fail: arrange spoils a fresh bench, and message is how the last
  // message must begin. Where it ends in a colon and a blank, the reason that follows is left
  // open.
  struct Case {
    const char* what;
    std::function<void(ChartBench&)> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"an answer that is not JSON", [](ChartBench& b) { b.disk.addFile("/start/sscyg.json", "<html>"); },
       "zorlog-chart: sscyg.json: the answer is not JSON (at byte 1)\n"},
      {"no answer file", [](ChartBench& b) { b.disk.removeFile("/start/sscyg.json"); },
       "zorlog-chart: cannot read the chart answer file \"sscyg.json\": "},
      {"an unreadable catalogue", [](ChartBench& b) { b.disk.failPath("C:\\ZORLOG\\prom.vlr", DOS_PERMISSION_DENIED); },
       "zorlog-chart: cannot read the catalogue \"C:\\ZORLOG\\prom.vlr\": "},
      {"a read-only catalogue", [](ChartBench& b) { b.disk.addFile(CATALOGUE, b.catalogue, 0444); },
       "zorlog-chart: the catalogue \"C:\\ZORLOG\\prom.vlr\" is read-only: nothing imported\n"},
      {"a full disk", [](ChartBench& b) { b.disk.setDiskFullAfter(40); },
       "zorlog-chart: cannot write the catalogue \"C:\\ZORLOG\\prom.vlr\": "},
      {"a charts file that cannot be written, after the catalogue",
       [](ChartBench& b) { b.disk.failPath("C:\\ZORLOG\\charts.txt.new", DOS_PERMISSION_DENIED); },
       "zorlog-chart: cannot write the charts file \"C:\\ZORLOG\\charts.txt\": "},
  };
  for (const Case& c : cases) {
    ChartBench bench;
    c.arrange(bench);
    const Outcome r = bench.run({"import", "sscyg.json"});
    EXPECT_EQ(r.status, CHART_REFUSED) << c.what;
    // Notes such as the star without a V magnitude come before the refusal, so the comparison
    // starts at the last message.
    const size_t last = r.messages.rfind("zorlog-chart: ");
    EXPECT_EQ(r.messages.substr(last, c.message.size()), c.message) << c.what << "\n" << r.messages;
    // In the last case the catalogue is already written when the charts file fails, so this line
    // proves that the old text was put back. In the others the catalogue must not have changed at
    // all.
    EXPECT_EQ(bench.disk.file(CATALOGUE), bench.catalogue) << c.what;
    EXPECT_FALSE(bench.disk.file(CHARTS)) << c.what;
  }
}

TEST(ChartShow, TheComparisonStarsAndTheRecord) {
  ChartBench bench;
  const Outcome r = bench.run({"show", "sscyg.json"});
  EXPECT_EQ(r.status, CHART_DONE);
  // Magnitude comes from the label and V from the answer: label 85 gives 8.5 beside a V of 8.480.
  // C and D share the label 101 and stand in the order of their V, 10.090 before 10.120.
  EXPECT_EQ(r.out,
            "Chart X28147ABC of SS Cyg\n\n"
            "Id  Label  Magnitude  V       AUID\n"
            "A   85     8.5        8.480   000-BCP-001\n"
            "B   93     9.3        9.310   000-BCP-002\n"
            "C   101    10.1       10.090  000-BCP-003\n"
            "D   101    10.1       10.120  000-BCP-005\n"
            "E   112    11.2       11.210  000-BCP-004\n\n"
            "Record:\n"
            "SS Cyg      A 8.5  \xC2\xA1  B 9.3  \xC2\xA1  C 10.1 \xC2\xA1  D 10.1 \xC2\xA1  E 11.2 \xC2\xA1\n");
  EXPECT_EQ(bench.file(CATALOGUE), bench.catalogue);
}

TEST(ChartFetch, AsksTheServiceAndKeepsOrImportsItsAnswer) {
  // The server's handler holds this by reference, so the cases further down can change what it
  // serves.
  std::string body = ssCygAnswer();
  LocalHttpServer server([&](const LocalHttpRequest& request) {
    if (request.target.find("star=XX%20Xxx") != std::string::npos)
      return LocalHttpReply{400, R"({"errors": ["Star \"XX Xxx\" not found"]})"};
    if (request.target.find("star=Broken") != std::string::npos) return LocalHttpReply{500, "<h1>Server Error</h1>"};
    return LocalHttpReply{200, body};
  });
  // The program adds "chart/" and the query to this base, as the request target checked below
  // shows.
  const std::string url = server.url() + "vsp/api/";
  ChartBench bench;
  const Outcome kept =
      bench.run({"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14.5", "--vsp-url", url, "--output", "a.json"});
  EXPECT_EQ(kept.status, CHART_DONE) << kept.messages;
  EXPECT_EQ(bench.file("/start/a.json"), body);
  // ASSERT, because requests()[0] is read next and must exist.
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/vsp/api/chart/?star=SS%20Cyg&fov=60&maglimit=14.5&format=json");
  // The version is the "9.8.7" that ChartBench::run() hands to runChart().
  EXPECT_EQ(server.requests()[0].userAgent, "zorlog-chart/9.8.7");

  // Without --output and --import the body itself goes to standard output, unchanged.
  const Outcome shown = bench.run({"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14.5", "--vsp-url", url});
  EXPECT_EQ(shown.out, body);

  const Outcome imported =
      bench.run({"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14.5", "--vsp-url", url, "--import"});
  EXPECT_EQ(imported.status, CHART_DONE) << imported.messages;
  EXPECT_EQ(bench.file(CATALOGUE), catalogueFileText({R_CRB, SS_CYG_FROM_CHART, U_GEM}));
  EXPECT_EQ(bench.file(CHARTS), "SS Cyg=X28147ABC\r\n");

  // A fetch that must be refused. An empty answer leaves the served body as it is, since the
  // handler picks the first two replies by the star's name.
  struct Refused {
    std::string star;
    std::string answer;
    std::string message;
  };
  const Refused refused[] = {
      {"XX Xxx", "", "zorlog-chart: cannot fetch the chart of \"XX Xxx\": the chart service answers HTTP 400: "
                     "Star \"XX Xxx\" not found\n"},
      {"Broken", "", "zorlog-chart: cannot fetch the chart of \"Broken\": the chart service answers HTTP 500\n"},
      {"SS Cyg", "{\"chartid\": \"X1\", \"star\": \"SS Cyg\", \"photometry\": []}",
       "zorlog-chart: the chart of \"SS Cyg\": chart X1 of SS Cyg has no photometry: no comparison star to import\n"},
  };
  for (const Refused& c : refused) {
    // The new body stays for later requests, so the case that sets it stands last in the table.
    if (!c.answer.empty()) body = c.answer;
    ChartBench again;
    const Outcome r = again.run({"fetch", c.star, "--fov", "60", "--maglimit", "14.5", "--vsp-url", url, "--import"});
    EXPECT_EQ(r.status, CHART_REFUSED);
    EXPECT_EQ(r.messages, c.message);
    EXPECT_EQ(again.file(CATALOGUE), again.catalogue);
  }
  ChartBench nobody;
  // Nothing listens on this port, so no HTTP answer comes at all; this is the refusal without a
  // status number.
  const Outcome unreachable = nobody.run({"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14.5", "--vsp-url",
                                          "http://127.0.0.1:" + std::to_string(unusedLocalPort()) + "/"});
  EXPECT_EQ(unreachable.status, CHART_REFUSED);
  // rfind() from position 0 tests how the text begins; the reason after it depends on the system
  // and is not compared.
  EXPECT_EQ(unreachable.messages.rfind("zorlog-chart: cannot fetch the chart of \"SS Cyg\": ", 0), 0u);
}

TEST(ChartCommandLine, WhatItDoesNotTake) {
  // The fault is given without the program's name and the hint at --help, which the comparison
  // below puts around it.
  struct Case {
    std::vector<std::string> arguments;
    std::string fault;
  };
  // Covers a missing and an unknown command, missing files and options, options of another
  // command, and values out of range. "14&x=1" would put a parameter of its own into the request's
  // query if it were taken.
  const Case cases[] = {
      {{}, "name a command: show, import or fetch"},
      {{"draw"}, "unknown command 'draw': the commands are show, import or fetch"},
      {{"show"}, "show: name the chart's answer, a FILE.json"},
      {{"import"}, "import: name at least one chart's answer, a FILE.json"},
      {{"import", "a.json", "b.json", "--name", "X"}, "import: --name names the star of one answer, not of several"},
      {{"show", "a.json", "--dry-run"}, "show: --catalogue, --charts and --dry-run go with import (or fetch --import)"},
      {{"import", "a.json", "--fov", "60"}, "import: --fov, --maglimit, --vsp-url, --output and --import go with fetch"},
      {{"fetch", "SS Cyg", "--maglimit", "14.5"}, "fetch: --fov ARCMIN is needed (the chart's field of view, 60)"},
      {{"fetch", "SS Cyg", "--fov", "60"}, "fetch: --maglimit MAG is needed (its faintest magnitude, 14.5)"},
      {{"fetch", "SS Cyg", "--fov", "0", "--maglimit", "14"},
       "--fov takes the field of view in arcminutes, a number above 0 (60), not '0'"},
      {{"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14&x=1"},
       "--maglimit takes the faintest magnitude, a number (14.5), not '14&x=1'"},
      {{"fetch", "SS Cyg", "--fov", "60", "--maglimit", "14", "--vsp-url", "http://app.aavso.org/vsp/api/"},
       "--vsp-url: the URL \"http://app.aavso.org/vsp/api/\" is plain http: the chart service is asked over https "
       "(plain http only on this machine, 127.0.0.1, ::1 or localhost)"},
  };
  for (const Case& c : cases) {
    ChartBench bench;
    const Outcome r = bench.run(c.arguments);
    EXPECT_EQ(r.status, EXIT_USAGE) << c.fault;
    // The whole text is compared, so a second message after the fault would fail the test.
    EXPECT_EQ(r.messages, "zorlog-chart: " + c.fault + "\nTry 'zorlog-chart --help'.\n");
  }
}

}  // namespace
}  // namespace zorlog
