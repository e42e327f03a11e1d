// The web pages' answers, asked in-process of an archive on every back end: status, type,
// escaping, the JSON and the downloads against the archive's own lines.
#include "archive/web/archive_site.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "archive/archive_program.h"
#include "archive/test_archive_back_end.h"
#include "observations/output_line_reader.h"
#include "platform/cp437.h"
#include "platform/real_disk.h"
#include "plot/drawing/test_font_caches.h"
#include "tests/fixtures/output_line_fixture.h"

// libpqxx 6.4 (Debian's) leaves a result of libpq's unfreed when the server ends a session
// under it (fixed in libpqxx 7, jtv/libpqxx#500): the test that ends the pages' sessions
// would otherwise fail the sanitizer build on a leak not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpqxx-6.4.so\n"; }

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// Stars whose names are markup and quotes, a backslash in an estimate, an uncertain and a
// fainter-than estimate, a CCD line (no brightness), a blank observer.
const std::vector<std::string> LINES = {
    handWrittenOutputLine("SS Cyg", "2459288.319", "8.50", "2021-03-14.819", "ABC", "A3V4B"),
    handWrittenOutputLine("SS Cyg", "2459289.330", "9.00", "2021-03-15.830", "XYZ", "B1V6C :"),
    handWrittenOutputLine("ss cyg", "2459290.340", "<11.5", "2021-03-16.840", "abc", "<C \\ D"),
    handWrittenOutputLine("SS Cyg", "2459291.340", "", "2021-03-17.840", "ABC", ""),
    handWrittenOutputLine("<i>Q Her", "2459288.400", "7.10", "2021-03-14.900", "ABC", "A1V1B"),
    handWrittenOutputLine("\"x\" & y", "2459288.410", "6.20", "2021-03-14.910", "", "A1V2B"),
};

// Ends every line with CR LF, the last too, which is the form both the import and the lines
// download use.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Moves on by one character after a find, so overlapping matches would count too. The parts asked
// for here cannot overlap themselves.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Gives each test a new archive holding the six LINES, on each back end in turn. run() works on it
// as the command line does and get() asks the site, so a test can hold one against the other.
class ArchiveSiteTest : public testing::TestWithParam<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    // A back end that cannot be used here skips its tests with the reason. The skip leaves SetUp()
    // at once, so database_ and dir_ are still empty when TearDown() runs, which is why it checks
    // them.
    const std::string why = GetParam().unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("zorlog-site-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    host_.version = "1.2.3";
    host_.databaseVariable = database_;
    // A fixed clock, so that nothing in the archive depends on the day the test runs.
    host_.now = [] { return std::string("2026-12-31 19:00:00"); };
    // Finding "6 new" at exactly the length of "(standard input): " shows that it follows that
    // prefix directly, so all six lines went in as new.
    ASSERT_EQ(run({"import", "-"}, crlf(LINES)).find("6 new"), 0u + std::string("(standard input): ").size());
    pool_ = std::make_unique<StorePool>(database_);
    site_ = std::make_unique<ArchiveSite>(*pool_, SiteSettings{"1.2.3", std::nullopt, nullptr, {}});
  }
  void TearDown() override {
    // The site refers to the pool, so it goes first; the pool goes before the database it reads is
    // removed.
    site_.reset();
    pool_.reset();
    if (!database_.empty()) GetParam().remove(database_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // What zorlog-archive prints for `arguments` (standard output).
  std::string run(const std::vector<std::string>& arguments, const std::string& input = "") {
    // Files are looked up in the test's own directory, so import arguments such as "zaloha.vlr"
    // need no path.
    RealDisk disk(dir_.string(), dir_.string());
    TextInputStream standardInput(input);
    std::ostringstream out, messages;
    runArchive(arguments, host_, disk, out, messages, &standardInput);
    return out.str();
  }
  // A plain request that passes the checks of answer(): 100 bytes of head, far below the bound,
  // and no body.
  WebResponse get(const std::string& target) { return site_->answer({"GET", target, 100, false}); }

  std::string database_;
  fs::path dir_;
  // databaseVariable in here decides which archive run() works on; one test points it elsewhere
  // for a while.
  ArchiveHost host_;
  std::unique_ptr<StorePool> pool_;
  std::unique_ptr<ArchiveSite> site_;
};

TEST_P(ArchiveSiteTest, TheStarsPageListsEveryStarEscapedWithItsCounts) {
  const WebResponse r = get("/");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.contentType, "text/html; charset=utf-8");
  // Four lines and two observers: "ss cyg" counts with "SS Cyg", and "abc" with "ABC". The dates
  // are those of the first and the last line.
  EXPECT_NE(r.body.find("<a href=\"/star/SS%20Cyg\">SS Cyg</a></td><td class=\"n\">4</td><td class=\"n\">2</td>"
                        "<td>2021-03-14</td><td>2021-03-17</td>"),
            std::string::npos);
  EXPECT_NE(r.body.find("<a href=\"/star/%3Ci%3EQ%20Her\">&lt;i&gt;Q Her</a>"), std::string::npos);
  EXPECT_NE(r.body.find("<a href=\"/star/%22x%22%20%26%20y\">&quot;x&quot; &amp; y</a>"), std::string::npos);
  // No raw tag may be left anywhere in the page, not just in the link checked above.
  EXPECT_EQ(r.body.find("<i>"), std::string::npos);
  // Filtered without the script too: letter case aside.
  const WebResponse some = get("/?name=q+h");
  // The "+" of a query stands for a space, so the filter is "q h", which "<i>Q Her" holds and "SS
  // Cyg" does not.
  EXPECT_NE(some.body.find("Q Her</a>"), std::string::npos);
  EXPECT_EQ(some.body.find("SS Cyg</a>"), std::string::npos);
}

TEST_P(ArchiveSiteTest, AStarPageDrawsOnePointPerObservationWithItsDataAndATooltip) {
  const WebResponse r = get("/star/ss%20CYG");
  ASSERT_EQ(r.status, 200);
  // The CCD line has no brightness: three points of four lines.
  EXPECT_EQ(count(r.body, "<path class=\"point"), 3u);
  EXPECT_NE(r.body.find("data-jd=\"2459289.330\" data-mag=\"9.00\" data-observer=\"XYZ\" data-fainter=\"0\">"
                        "<title>XYZ  2021-03-15.830 UT  JD 2459289.330  9.00 :  B1V6C :</title>"),
            std::string::npos);
  // The limit is given without its "<", which moves to data-fainter.
  EXPECT_NE(r.body.find("data-mag=\"11.5\" data-observer=\"abc\" data-fainter=\"1\""), std::string::npos);
  EXPECT_EQ(count(r.body, "<svg"), 1u);
  // The picture stands inside the HTML page, where an XML declaration has no place.
  EXPECT_EQ(r.body.find("<?xml"), std::string::npos);
  EXPECT_NE(r.body.find("<table id=\"latest\">"), std::string::npos);
  // A name of markup is text everywhere, the picture's tooltip too.
  const WebResponse q = get("/star/%3Ci%3Eq%20her");
  ASSERT_EQ(q.status, 200);
  EXPECT_EQ(q.body.find("<i>"), std::string::npos);
  EXPECT_NE(q.body.find("<h1>&lt;i&gt;Q Her</h1>"), std::string::npos);
  const WebResponse x = get("/star/%22X%22%20%26%20Y");
  ASSERT_EQ(x.status, 200);
  // The data attribute keeps the blank observer empty, while the tooltip, meant for reading, shows
  // "-".
  EXPECT_NE(x.body.find("data-observer=\"\""), std::string::npos);
  EXPECT_NE(x.body.find("<title>-  2021-03-14.910 UT"), std::string::npos);
}

TEST_P(ArchiveSiteTest, TheRangeAndTheHighlightedObserverChooseThePoints) {
  // The from date is 0h UT, JD 2459288.5, so the point at 2459288.319 falls out. Those at
  // 2459289.330 and 2459290.340 stay; the line at 2459291.340 is past the end.
  const WebResponse r = get("/star/SS%20Cyg?from=2021-03-15&to=2459290.4&observer=xyz");
  ASSERT_EQ(r.status, 200);
  // The text counted is the start of both classes below, so the two points are the chosen one of
  // XYZ and the other one of abc.
  EXPECT_EQ(count(r.body, "<path class=\"point"), 2u);
  EXPECT_EQ(count(r.body, "<path class=\"point chosen\""), 1u);
  EXPECT_EQ(count(r.body, "<path class=\"point other\""), 1u);
  EXPECT_NE(r.body.find("<option value=\"XYZ\" selected>"), std::string::npos);
  // A date that does not read is said, and the whole curve shown.
  const WebResponse wrong = get("/star/SS%20Cyg?from=yesterday");
  EXPECT_EQ(wrong.status, 400);
  EXPECT_NE(wrong.body.find("class=\"fault\""), std::string::npos);
  EXPECT_EQ(count(wrong.body, "<path class=\"point"), 3u);
  // A date that reads well but lies after all lines gives the page with a note in place of the
  // picture.
  EXPECT_NE(get("/star/SS%20Cyg?from=2030-01-01").body.find("No observation"), std::string::npos);
}

TEST_P(ArchiveSiteTest, TheJsonHoldsTheArchivesLinesAndTheDownloadsTheirBytes) {
  const WebResponse api = get("/api/star/SS%20Cyg");
  ASSERT_EQ(api.status, 200);
  EXPECT_EQ(api.contentType, "application/json");
  const nlohmann::json star = nlohmann::json::parse(api.body);
  EXPECT_EQ(star["star"], "SS Cyg");
  std::vector<std::string> stored;
  std::istringstream lines(run({"lines", "--star", "SS Cyg"}));
  // getline() takes away the LF alone, so the CR left at the end is cut off by hand.
  for (std::string line; std::getline(lines, line);) stored.push_back(line.substr(0, line.size() - 1));
  ASSERT_EQ(star["observations"].size(), stored.size());
  // Compared index by index, so the order of the observations is checked along with their content.
  for (size_t i = 0; i < stored.size(); ++i) {
    const OutputLineFields f = *readOutputLine(stored[i]).fields;
    const nlohmann::json& o = star["observations"][i];
    // Compared as numbers, so the JSON may write the digits in another way, but not lose any that
    // matter to a double.
    EXPECT_EQ(o["jd"].get<double>(), std::stod(f.julianDate));
    if (f.brightness.empty()) EXPECT_TRUE(o["magnitude"].is_null());
    else EXPECT_EQ(o["magnitude"].get<double>(), std::stod(f.brightness));
    EXPECT_EQ(o["fainter"], f.brightnessKind == LineBrightness::FAINTER_THAN);
    EXPECT_EQ(o["uncertain"], isUncertain(f));
    EXPECT_EQ(o["observer"], f.observer);
    EXPECT_EQ(o["ut_date"], f.utDate + f.dayFraction);
    EXPECT_EQ(o["estimate"], f.estimates);
  }
  const nlohmann::json stars = nlohmann::json::parse(get("/api/stars").body);
  ASSERT_EQ(stars.size(), 3u);
  // This star comes first because a quote sorts before "<" and before letters. Its blank observer
  // counts as one observer.
  EXPECT_EQ(stars[0], nlohmann::json::parse(R"({"star": "\"x\" & y", "observations": 1, "observers": 1,
                                               "first": "2021-03-14", "last": "2021-03-14"})"));

  const WebResponse bytes = get("/star/ss%20cyg/lines");
  // Asked for in small letters and printed under "SS Cyg", the two must still agree byte for byte.
  EXPECT_EQ(bytes.body, run({"lines", "--star", "SS Cyg"}));
  EXPECT_EQ(bytes.contentType, "text/plain; charset=IBM437");
  const WebResponse csv = get("/star/ss%20cyg/lines.csv");
  EXPECT_EQ(csv.body, run({"lines", "--star", "SS Cyg", "--format", "csv"}));
  ASSERT_EQ(csv.headers.size(), 1u);
  // The space of the name becomes an underscore.
  EXPECT_EQ(csv.headers[0].second, "attachment; filename=\"SS_Cyg.csv\"");
  // No --obscodes: no report.
  EXPECT_EQ(get("/star/SS%20Cyg/aavso?observer=ABC").status, 404);
}

TEST_P(ArchiveSiteTest, WhatIsNoStarOrObserverOfTheArchiveIsNotFound) {
  // Besides unknown names these are SQL and path tricks that must be read as plain names, a
  // character code page 437 lacks (%E2%98%83), a byte that is no UTF-8 (%FF), and a report asked
  // for without an observer.
  for (const char* target : {"/star/T%20CrB", "/star/SS%20Cyg'%20OR%20'1'='1", "/star/x%27%3B%20DROP%20TABLE%20lines%3B--",
                             "/star/..", "/star/..%2F..%2Fetc%2Fpasswd", "/star/%E2%98%83", "/star/%FF",
                             "/api/star/nothing", "/observer/NOBODY", "/star/SS%20Cyg/lines/..", "/../etc/passwd",
                             "/star/SS%20Cyg/aavso"}) {
    const WebResponse r = get(target);
    EXPECT_EQ(r.status, 404) << target;
    EXPECT_EQ(r.contentType, "text/html; charset=utf-8") << target;
  }
  // All six lines are still there, so none of the names above was run as SQL.
  EXPECT_EQ(GetParam().number(database_, "SELECT count(*) FROM lines"), 6);
  const WebResponse blank = get("/observer/-");
  EXPECT_EQ(blank.status, 200);
  EXPECT_NE(blank.body.find("&quot;x&quot; &amp; y</a>"), std::string::npos);
  // ABC has two lines of SS Cyg and one of "<i>Q Her", and abc one of "ss cyg": four lines, two
  // stars.
  EXPECT_NE(get("/observer/abc").body.find("4 observations of 2 stars"), std::string::npos);
}

TEST_P(ArchiveSiteTest, OnlyReadsWithoutABodyAndHeadsWithinTheirBoundAreAnswered) {
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
    const WebResponse r = site_->answer({method, "/", 100, false});
    EXPECT_EQ(r.status, 405) << method;
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>("Allow", "GET, HEAD")));
  }
  EXPECT_EQ(site_->answer({"HEAD", "/", 100, false}).status, 200);
  const WebResponse body = site_->answer({"GET", "/", 100, true});
  EXPECT_EQ(body.status, 413);
  EXPECT_TRUE(body.closeConnection);
  // The bound itself is still allowed: 16384 bytes are answered, and one more is refused.
  EXPECT_EQ(site_->answer({"GET", "/", MOST_HEAD_BYTES, false}).status, 200);
  const WebResponse large = site_->answer({"GET", "/", MOST_HEAD_BYTES + 1, false});
  EXPECT_EQ(large.status, 431);
  EXPECT_TRUE(large.closeConnection);
}

TEST_P(ArchiveSiteTest, ANewImportShowsAtTheNextRequestAndWithdrawnLinesNever) {
  // Asked before the import as well, so that the later answers show the site keeps no old result.
  EXPECT_EQ(get("/star/R%20Cas").status, 404);
  // A backup's line of a night, then that night's export without it: withdrawn.
  const std::string provisional = handWrittenOutputLine("R Cas", "2459300.300", "8.10", "2021-03-26.800", "ABC", "A");
  const std::string exported = handWrittenOutputLine("R Cas", "2459300.350", "8.20", "2021-03-26.850", "ABC", "B");
  // Written where run() looks for files. The two files hold different lines of the same night and
  // observer, so that the second can replace the first.
  std::ofstream(dir_ / "zaloha.vlr", std::ios::binary) << crlf({provisional});
  std::ofstream(dir_ / "odABC.dat", std::ios::binary) << crlf({exported});
  run({"import", "zaloha.vlr"});
  EXPECT_EQ(count(get("/star/R%20Cas").body, "<path class=\"point"), 1u);
  run({"import", "odABC.dat"});
  const WebResponse r = get("/star/R%20Cas");
  // Still one point, and the next check shows it is the exported one: the provisional line was
  // replaced, not joined.
  EXPECT_EQ(count(r.body, "<path class=\"point"), 1u);
  EXPECT_NE(r.body.find("data-jd=\"2459300.350\""), std::string::npos);
  // The download leaves the withdrawn line out as well, not just the curve.
  EXPECT_EQ(get("/star/R%20Cas/lines").body, crlf({exported}));
}

TEST_P(ArchiveSiteTest, AnArchiveThatCannotBeReadIsServiceUnavailableUntilItCanAgain) {
  const bool sqlite = GetParam().name == "SQLite";
  // A place with no archive: a file that does not exist, or a port on this machine where no server
  // is expected to listen.
  const std::string elsewhere = sqlite ? (dir_ / "none.sqlite").string() : "postgresql://127.0.0.1:1/none";
  // Making the pool and the site must succeed without an archive; the failure is to show at the
  // request.
  StorePool gone(elsewhere);
  ArchiveSite site(gone, SiteSettings{"1.2.3", std::nullopt, nullptr, {}});
  const WebResponse r = site.answer({"GET", "/", 100, false});
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.body.find(elsewhere), std::string::npos);  // where the archive is stays the server's
  if (sqlite) {
    // An archive put in place under the server, and another one replacing it.
    fs::copy_file(database_, elsewhere);
    // The same site object answers now, so it recovers without being made anew.
    EXPECT_EQ(site.answer({"GET", "/", 100, false}).status, 200);
    // Sends the next run() to a second archive. TearDown() goes by database_, so the first one is
    // still removed.
    host_.databaseVariable = (dir_ / "other.sqlite").string();
    EXPECT_EQ(run({"import", "-"}, crlf({handWrittenOutputLine("U Gem", "2459288.500", "9.10", "2021-03-15.000", "ABC", "A")})), "(standard input): 1 new, 0 already there, 0 refused\n");
    // The rename puts a different file under the same path. A connection that stayed open on the
    // old file would go on showing SS Cyg, which the last check rules out.
    fs::rename(dir_ / "other.sqlite", elsewhere);
    const WebResponse replaced = site.answer({"GET", "/", 100, false});
    EXPECT_NE(replaced.body.find("U Gem</a>"), std::string::npos);
    EXPECT_EQ(replaced.body.find("SS Cyg</a>"), std::string::npos);
  } else {
    // The server ends the sessions of the pages: the next request opens a new one.
    EXPECT_EQ(get("/").status, 200);
    // Ends each session on this database but the one running the statement. The request just
    // before makes sure the pages have had a session to lose.
    GetParam().execute(database_, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname ="
                                  " current_database() AND pid <> pg_backend_pid()");
    EXPECT_EQ(get("/").status, 200);
  }
}

// The back end's name becomes part of each test's name, so a failure tells which archive it was
// on.
INSTANTIATE_TEST_SUITE_P(BackEnds, ArchiveSiteTest, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace zorlog
