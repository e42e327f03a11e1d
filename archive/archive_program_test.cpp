// The runs of zorlog-archive on real files, against every back end.
#include "archive/archive_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "archive/archive_options.h"
#include "archive/archive_store.h"
#include "archive/test_archive_back_end.h"
#include "common/version_and_help.h"
#include "tools/output_line_files.h"
#include "platform/executable_path.h"
#include "platform/real_disk.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// One night of observer ABC: two estimates of SS Cyg, one of R Cas, a CCD observation of
// T CrB (no brightness).
const std::string SS1 = "SS Cyg    2459288.319   8.50      2021-03-14.819      ABC       A3V4B";
// A Julian day begins at noon, so its fraction lies half a day from that of the UT date:
// 2459288.330 is 2021-03-14.830. nightOf() gives 2459288 for this line as for SS1, RC1 and CCD,
// which puts the four in one night of ABC.
const std::string SS2 = "SS Cyg    2459288.330   9.00      2021-03-14.830      ABC       B1V6C :";
const std::string RC1 = "R Cas     2459288.325   8.18      2021-03-14.825      ABC       C2V3D";
// The line ends right after the observer, with the magnitude column blank, and still counts as a
// whole observation: the tests expect it to be stored and given back unchanged.
const std::string CCD = "T CrB     2459288.340             2021-03-14.840      ABC";
// A night before, in the backup only.
const std::string OLD = "SS Cyg    2459280.385   8.50      2021-03-06.885      ABC       A3V4B";

// Every line gets its CR LF, the last one too. It serves both as input and as the expected output
// of the command lines, which ends its lines the same way whatever the imported file used.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Each test runs once per back end, calling runArchive() in this process with a host whose answers
// are fixed or taken from the test's own directory. The database and that directory are what
// carries over from one run() to the next within a test, so the order of the runs matters.
class ArchiveProgramTest : public testing::TestWithParam<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    // A back end that cannot be used here skips the test before database_ and dir_ are set.
    // GoogleTest still calls TearDown() after such a skip, which is why both are checked for being
    // empty there.
    const std::string why = GetParam().unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
    // The process id keeps test programs running at the same time apart. The name of a
    // parameterised test holds a slash before its parameter's name, so this path is two levels
    // deep and needs create_directories() rather than create_directory().
    dir_ = fs::temp_directory_path() /
           ("zorlog-archive-run-" + std::to_string(getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    host_.version = "1.2.3";
    // The archive is named through the variable, so the tests can leave --database out of their
    // arguments.
    host_.databaseVariable = database_;
    // A clock that stands still makes the import times and the times of settling by hand
    // predictable, so the tests can compare whole outputs.
    host_.now = [] { return std::string("2026-12-31 19:00:00"); };
    host_.fileSize = [this](const std::string& name) -> std::optional<long long> {
      return static_cast<long long>(fs::file_size(dir_ / name));
    };
    // Two spellings of one file give the same device and inode, which is how "./mixed.dat" is
    // known to be mixed.dat. A name that stat() does not find, such as "-", gives an empty string,
    // and then the name alone decides.
    host_.fileIdentity = [this](const std::string& name) {
      struct stat facts {};
      if (stat((dir_ / name).c_str(), &facts) != 0) return std::string();
      return std::to_string(facts.st_dev) + ":" + std::to_string(facts.st_ino);
    };
  }
  void TearDown() override {
    if (!database_.empty()) GetParam().remove(database_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Binary mode keeps CR, LF and NUL bytes exactly as given. The stream is a temporary, closed at
  // the end of the statement, so the file is complete before a run reads it.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  struct Run {
    int status;
    std::string out;
    std::string messages;
  };
  // The disk and the streams are new for each run, while host_ is passed as it stands: a test
  // changes its members beforehand to change what the program sees. `input` is what a file named
  // "-" gives.
  Run run(const std::vector<std::string>& arguments, const std::string& input = "") {
    RealDisk disk(dir_.string(), dir_.string());
    TextInputStream standardInput(input);
    std::ostringstream out, messages;
    const int status = runArchive(arguments, host_, disk, out, messages, &standardInput);
    return {status, out.str(), messages.str()};
  }
  // Asks the database directly, past the program, so that a test can check what was stored even
  // when the program hides a line or refuses the archive.
  long long number(const std::string& sql) { return GetParam().number(database_, sql); }

  std::string database_;
  fs::path dir_;
  ArchiveHost host_;
};

TEST_P(ArchiveProgramTest, AnExportItsBackupAndARescueOfOneNightStoreEachObservationOnce) {
  write("odABC.dat", crlf({SS1, RC1, SS2, CCD}));
  // The two blanks added to SS2 are not part of the stored text, so the line still matches the one
  // from odABC.dat. Only OLD is new here, giving 1 new and 4 already there.
  write("zaloha.vlr", crlf({OLD, SS1, RC1, SS2 + "  ", CCD}));
  // The rescue of a batch cut short: its first lines again, LF alone.
  write("zachrana.vlr", SS1 + "\n" + RC1 + "\n");
  Run r = run({"import", "odABC.dat", "zaloha.vlr", "zachrana.vlr"});
  EXPECT_EQ(r.status, ARCHIVE_DONE) << r.messages;
  EXPECT_EQ(r.out,
            "odABC.dat: 4 new, 0 already there, 0 refused\n"
            "zaloha.vlr: 1 new, 4 already there, 0 refused\n"
            "zachrana.vlr: 0 new, 2 already there, 0 refused\n");
  EXPECT_EQ(r.messages, "");

  r = run({"lines"});
  EXPECT_EQ(r.status, ARCHIVE_DONE);
  // OLD was stored last but comes first, because the order is by Julian Date: 2459280.385, then
  // .319, .325, .330 and .340 of day 2459288.
  EXPECT_EQ(r.out, crlf({OLD, SS1, RC1, SS2, CCD}));

  r = run({"sources"});
  // No --as was given, so each role comes from the file's name. The rows stand in import order,
  // and a file that brought nothing new has its row too.
  EXPECT_EQ(r.out,
            "Imported (UT)              New  Already there  Refused  Role         File\n"
            "2026-12-31 19:00:00          4              0        0  export       odABC.dat\n"
            "2026-12-31 19:00:00          1              4        0  provisional  zaloha.vlr\n"
            "2026-12-31 19:00:00          0              2        0  provisional  zachrana.vlr\n");

  // Again: nothing new, three more sources.
  r = run({"import", "zachrana.vlr", "zaloha.vlr", "odABC.dat"});
  EXPECT_EQ(r.out,
            "zachrana.vlr: 0 new, 2 already there, 0 refused\n"
            "zaloha.vlr: 0 new, 5 already there, 0 refused\n"
            "odABC.dat: 0 new, 4 already there, 0 refused\n");
  // Eleven lines were read in each round, yet five different texts remain. The sources grow with
  // every import of a file: three in the first round and three in the second.
  EXPECT_EQ(number("SELECT count(*) FROM lines"), 5);
  EXPECT_EQ(number("SELECT count(*) FROM sources"), 6);
}

TEST_P(ArchiveProgramTest, LinesThatCannotBeReadAreNamedAndStoredNowhere) {
  std::string binary = SS1;
  // Index 66 is column 67 when counted from one, as the message counts: the NUL takes the place of
  // the V in A3V4B. The std::string keeps it as an ordinary byte, and write() passes it on.
  binary[66] = '\0';
  // The x lands in column 151, one past the limit, and keeps the padding before it from being
  // trailing blanks.
  const std::string overLong = RC1 + std::string(150 - RC1.size(), ' ') + "x";
  // The date has the right form but names a 30th of February, so it is the calendar that refuses
  // the line, not the layout.
  const std::string notADate = "R Cas     2459288.325   8.18      2021-02-30.825      ABC       C2V3D";
  write("mixed.dat", crlf({SS1, "SS Cyg    2459288.3", overLong, binary, notADate, "r cas     2459288.325   8.18      "
                                                                                     "2021-03-14.825      abc       C2V3D",
                           CCD}));
  Run r = run({"import", "mixed.dat", "./mixed.dat", "-", "-"}, crlf({SS2}));
  EXPECT_EQ(r.status, ARCHIVE_LINES_LEFT);
  EXPECT_EQ(r.out,
            "mixed.dat: 3 new, 0 already there, 4 refused\n"
            "(standard input): 1 new, 0 already there, 0 refused\n");
  // The files named twice are reported before any refused line. Each refusal then names its file
  // and line, so the user can find it.
  EXPECT_EQ(r.messages,
            "zorlog-archive: \"./mixed.dat\" is named more than once: imported once\n"
            "zorlog-archive: \"-\" is named more than once: imported once\n"
            "mixed.dat:2: too short: 19 columns, the UT date ends in column 48\n"
            "mixed.dat:3: longer than 150 columns\n"
            "mixed.dat:4: a control character (code 0) in column 67: not a line of text\n"
            "mixed.dat:5: the UT date \"2021-02-30.825\" is not a date\n");
  // The names in other letters are another line, kept as written, found by either.
  r = run({"lines", "--star", "R CAS", "--observer", "Abc"});
  // Both names asked for are compared through their archiveKey(), "R CAS" and "ABC", which the
  // lower-case line shares. What comes out is the text as written, not the key.
  EXPECT_EQ(r.out, crlf({"r cas     2459288.325   8.18      2021-03-14.825      abc       C2V3D"}));
}

TEST_P(ArchiveProgramTest, AFileThatCannotBeReadWholeIsNotImported) {
  write("night.dat", crlf({SS1}));
  // The first line is good and the second is one character over LONGEST_INPUT_LINE, so reading
  // fails only after a line that could have been stored.
  write("picture.png", crlf({RC1}) + std::string(LONGEST_INPUT_LINE + 1, 'x') + "\r\n");
  Run r = run({"import", "picture.png", "night.dat"});
  EXPECT_EQ(r.status, ARCHIVE_LINES_LEFT);
  EXPECT_EQ(r.out, "night.dat: 1 new, 0 already there, 0 refused\n");
  EXPECT_EQ(r.messages, "picture.png:2: a line longer than 4096 characters: not a file of output lines, not read further\n"
                        "zorlog-archive: picture.png: not imported, nothing of it stored\n");
  // RC1 is absent although it was readable, and the failed file has no row among the sources: an
  // import stores all of a file or nothing. The file named after it is imported all the same.
  EXPECT_EQ(run({"lines"}).out, crlf({SS1}));
  EXPECT_EQ(number("SELECT count(*) FROM sources"), 1);

  // A file that is not there: nothing is imported, no archive is changed.
  r = run({"import", "night.dat", "missing.dat"});
  // night.dat is named first and can be read, yet it gets no second source row, since the missing
  // file ends the run before the first import. That is status 2, unlike the file above that was
  // only partly readable.
  EXPECT_EQ(r.status, ARCHIVE_UNUSABLE);
  EXPECT_EQ(r.messages, "zorlog-archive: cannot read \"missing.dat\": no such file\n");
  EXPECT_EQ(number("SELECT count(*) FROM sources"), 1);
}

TEST_P(ArchiveProgramTest, LinesStarsObserversAndConflicts) {
  // Star, observer and Julian Date are those of SS1, but the text differs (8.60 for 8.50), so it
  // is stored as a line of its own and the two are in conflict.
  const std::string corrected = "SS Cyg    2459288.319   8.60      2021-03-14.819      ABC       A4V3B";
  // The lines are out of date order on purpose, so that ids and dates disagree: SS2 is #1, SS1 #2,
  // RC1 #3, CCD #4 and OLD #5. The corrected line from b.dat becomes #6, hence the #2 and #6 of
  // the conflict.
  write("a.dat", crlf({SS2, SS1, RC1, CCD, OLD}));
  write("b.dat", crlf({corrected}));
  run({"import", "a.dat", "b.dat"});

  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // Both ends of a range belong to it: --to 2459288.325 still gives RC1, which lies exactly there.
  // --from 2021-03-14 means the start of that UT day, 2459287.5, and so leaves OLD out. SS1
  // precedes the corrected line of the same Julian Date because it was stored first.
  const Case cases[] = {
      {{"lines", "--star", "ss cyg"}, crlf({OLD, SS1, corrected, SS2})},
      {{"lines", "--from", "2021-03-14", "--to", "2459288.325"}, crlf({SS1, corrected, RC1})},
      {{"lines", "--star", "SS Cyg", "--from", "2459288.320"}, crlf({SS2})},
      {{"stars"},
       "Star    Observations  First       Last\n"
       "R Cas              1  2021-03-14  2021-03-14\n"
       "SS Cyg             4  2021-03-06  2021-03-14\n"
       "T CrB              1  2021-03-14  2021-03-14\n"},
      {{"observers"},
       "Observer  Observations  First       Last\n"
       "ABC                  6  2021-03-06  2021-03-14\n"},
      {{"conflicts"}, "Star SS CYG, observer ABC, JD 2459288.319:\n  #2  " + SS1 + "\n  #6  " + corrected + "\n"},
  };
  for (const Case& c : cases) {
    const Run r = run(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.arguments[0];
    EXPECT_EQ(r.status, ARCHIVE_DONE) << c.arguments[0];
  }
  const Run none = run({"lines", "--star", "U Gem"});
  // A selection that matches nothing is status 1 with a message, and the output stays empty, so
  // that a script can tell it from a real answer.
  EXPECT_EQ(none.status, ARCHIVE_LINES_LEFT);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.messages, "zorlog-archive: no line of the archive is selected\n");
}

TEST(ArchiveRoles, AFilesRoleComesFromTheNameZorlogGivesIt) {
  // Only the last part of the path counts, after either kind of slash and without regard to letter
  // case, and it must match as a whole: "mojezaloha.vlr" and "zaloha.vlr.bak" are exports. No role
  // means a discarded night, which import passes over unless told otherwise.
  const struct {
    const char* name;
    std::optional<FileRole> role;
  } cases[] = {
      {"zaloha.vlr", FileRole::PROVISIONAL},
      {"ZALOHA.VLR", FileRole::PROVISIONAL},
      {"/home/kra/ZORLOG/zachrana.vlr", FileRole::PROVISIONAL},
      {"C:\\ZORLOG\\Zachrana.Vlr", FileRole::PROVISIONAL},
      {"rozpracovano.vlr", FileRole::PROVISIONAL},
      {"rozpracovano-20001015-210344.vlr", FileRole::PROVISIONAL},
      {"rozpracovano-2.vlr", FileRole::PROVISIONAL},
      {"zahozeno.vlr", std::nullopt},
      {"old/ZAHOZENO.vlr", std::nullopt},
      {"odABC.dat", FileRole::EXPORT},
      {"zaloha.vlr.bak", FileRole::EXPORT},
      {"zaloha.vlr/odABC.dat", FileRole::EXPORT},
      {"rozpracovano.dat", FileRole::EXPORT},
      {"mojezaloha.vlr", FileRole::EXPORT},
  };
  for (const auto& c : cases) EXPECT_EQ(roleOfFileName(c.name), c.role) << c.name;
}

// The nights of ABC (2459288) in its export and backup, and one of XYZ's the same night.
TEST_P(ArchiveProgramTest, RolesDecideWhatIsShownAndAGroupSettlesTheRest) {
  // This equals SS2 but for the observer, so it is a separate line. Nights are kept per observer,
  // and ABC's export therefore has no say over it.
  const std::string xyz = "SS Cyg    2459288.330   9.00      2021-03-14.830      XYZ       B1V6C :";
  const std::string deleted = "R Cas     2459288.335   8.18      2021-03-14.835      ABC       C2V3D";
  // Stored first, these lines get the ids used below: OLD #1, SS1 #2, the deleted one #3 and XYZ's
  // #4.
  write("ZALOHA.VLR", crlf({OLD, SS1, deleted, xyz}));
  write("zahozeno.vlr", crlf({RC1}));
  // The export holds two nights: the backup's and one of its own.
  write("odABC.dat", crlf({SS1, SS2, CCD}));
  Run r = run({"import", "ZALOHA.VLR", "zahozeno.vlr", "odABC.dat"});
  EXPECT_EQ(r.status, ARCHIVE_DONE) << r.messages;
  // The discarded file is reported ahead of the others although it is named second. Passing over
  // it is no failure: the status stays ARCHIVE_DONE.
  EXPECT_EQ(r.out,
            "zahozeno.vlr: a discarded night, not imported (--discarded imports it as provisional)\n"
            "ZALOHA.VLR: 4 new, 0 already there, 0 refused\n"
            "odABC.dat: 2 new, 1 already there, 0 refused\n");
  // The backup's line of another observer stays; so does its line of a night not exported.
  EXPECT_EQ(run({"lines"}).out, crlf({OLD, SS1, xyz, SS2, CCD}));
  r = run({"withdrawn"});
  // ABC's night 2459288 now has an export, and that export lacks this line, so committing the
  // import withdraws it. The row stays in the archive, with the export as the reason.
  EXPECT_EQ(r.out, "#3  not in the export odABC.dat of that night\n  " + deleted + "\n");
  EXPECT_EQ(r.status, ARCHIVE_DONE);
  EXPECT_EQ(run({"withdrawn", "--star", "SS Cyg"}).out, "");

  // --discarded imports the discarded night as provisional: withdrawn at once; the same
  // file --as export shows it.
  r = run({"import", "--discarded", "zahozeno.vlr"});
  EXPECT_EQ(r.out, "zahozeno.vlr: 1 new, 0 already there, 0 refused\n");
  const std::string rc1 = "#" + std::to_string(number("SELECT id FROM lines WHERE text = '" + RC1 + "'"));
  // RC1 comes before #3 in spite of its higher id, since withdrawn lines are in Julian Date order
  // too: .325 before .335.
  EXPECT_EQ(run({"withdrawn", "--observer", "abc", "--from", "2459288.32"}).out,
            rc1 + "  not in the export odABC.dat of that night\n  " + RC1 + "\n"
            "#3  not in the export odABC.dat of that night\n  " + deleted + "\n");
  run({"import", "--as", "export", "zahozeno.vlr"});
  // An export that holds a withdrawn line shows it again. The deleted line is not in this file and
  // stays withdrawn, even though its night now has two exports.
  EXPECT_EQ(run({"lines", "--star", "R Cas"}).out, crlf({RC1}));
  r = run({"sources"});
  // The role belongs to the import, not to the file: zahozeno.vlr has one row as provisional and
  // one as export.
  EXPECT_NE(r.out.find("provisional  ZALOHA.VLR\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("provisional  zahozeno.vlr\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("export       zahozeno.vlr\n"), std::string::npos) << r.out;

  // A group settles a line by hand: the id that withdrawn shows.
  r = run({"restore", "#3"});
  EXPECT_EQ(r.status, ARCHIVE_DONE);
  EXPECT_EQ(r.out, "#3 shown again, by hand\n");
  EXPECT_EQ(run({"lines", "--star", "R Cas"}).out, crlf({RC1, deleted}));
  r = run({"withdraw", "4"});
  EXPECT_EQ(r.out, "#4 withdrawn by hand\n");
  // Only XYZ's line is left here, as #3 was restored. A line withdrawn by hand names the time from
  // the host's clock instead of an export. The id is taken with or without its "#".
  EXPECT_EQ(run({"withdrawn"}).out, "#4  withdrawn by hand at 2026-12-31 19:00:00 UT\n  " + xyz + "\n");
  EXPECT_EQ(run({"lines", "--observer", "XYZ"}).status, ARCHIVE_LINES_LEFT);
  r = run({"withdraw", "99"});
  EXPECT_EQ(r.status, ARCHIVE_LINES_LEFT);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages, "zorlog-archive: no line #99 in the archive\n");
}

TEST_P(ArchiveProgramTest, AnImportThatWaitsForAnotherOneSaysSoAtOnce) {
  write("night.dat", crlf({SS1}));
  run({"import", "night.dat"});
  write("more.dat", crlf({SS2}));
  // Another import holds the archive for a while.
  auto other = openArchive({database_, ArchiveAccess::WRITE});
  // From here the other import's transaction is open and keeps a second one from starting until
  // commitImport() ends it.
  other->beginImport("other.dat", "2026-12-31 18:59:00", FileRole::EXPORT);
  // The thread ends the other import while the run below is waiting for it. Without it that run
  // would wait on a transaction that this same test holds open.
  std::thread ending([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other->commitImport({});
  });
  const Run r = run({"import", "more.dat"});
  // The thread must be joined before `ending` and `other` go out of scope: it uses `other` by
  // reference, and destroying a joinable std::thread ends the program.
  ending.join();
  EXPECT_EQ(r.status, ARCHIVE_DONE);
  EXPECT_EQ(r.messages, "zorlog-archive: waiting for another import of " + database_ + "...\n");
  EXPECT_EQ(r.out, "more.dat: 1 new, 0 already there, 0 refused\n");
}

// The lines whose observer column is blank are "-" wherever an observer is named, and
// "--observer -" gives them, for zorlog-aavso's "--obscode -=CODE".
TEST_P(ArchiveProgramTest, TheBlankObserverIsNamedAndSelectedAsTheDash) {
  // Blanks fill the observer's columns, so the columns after them keep their places. This line and
  // the next share star, date and the empty observer key and are in conflict. SS1 has the same
  // star and date but the key ABC, and stays out of it.
  const std::string blank = "SS Cyg    2459288.319   8.60      2021-03-14.819                A4V3B";
  const std::string blankAgain = "SS Cyg    2459288.319   8.70      2021-03-14.819                A3V4B";
  write("a.dat", crlf({SS1, blank, blankAgain}));
  run({"import", "a.dat"});
  const auto id = [&](const std::string& text) {
    return "#" + std::to_string(number("SELECT id FROM lines WHERE text = '" + text + "'"));
  };
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"observers"},
       "Observer  Observations  First       Last\n"
       "-                    2  2021-03-14  2021-03-14\n"
       "ABC                  1  2021-03-14  2021-03-14\n"},
      {{"lines", "--observer", "-"}, crlf({blank, blankAgain})},
      {{"conflicts"}, "Star SS CYG, observer -, JD 2459288.319:\n  " + id(blank) + "  " + blank + "\n  " +
                          id(blankAgain) + "  " + blankAgain + "\n"},
  };
  for (const Case& c : cases) {
    const Run r = run(c.arguments);
    EXPECT_EQ(r.out, c.out) << c.arguments[0];
    EXPECT_EQ(r.status, ARCHIVE_DONE) << c.arguments[0];
  }
}

TEST_P(ArchiveProgramTest, ALargeFileIsImportedWithAProgressBarOnATerminal) {
  write("night.dat", crlf({SS1, SS2, RC1, CCD}));
  // A pretended size of 5 MiB exceeds PROGRESS_FROM, 4 MiB, so the bar appears without a large
  // file having to be written.
  host_.fileSize = [](const std::string&) -> std::optional<long long> { return 5LL << 20; };
  host_.progressShown = true;
  Run r = run({"import", "night.dat"});
  EXPECT_NE(r.messages.find("\rnight.dat [........................................] 0%"), std::string::npos);
  // The bar is taken off its line again.
  EXPECT_EQ(r.messages.back(), '\r');
  // The size is still over the limit, so it is progressShown alone that silences the bar here.
  host_.progressShown = false;
  r = run({"import", "night.dat"});
  EXPECT_EQ(r.messages, "");
}

TEST_P(ArchiveProgramTest, AnArchiveOfANewerSchemaIsRefusedWithOneLineAndLeftAsItIs) {
  write("night.dat", crlf({SS1}));
  run({"import", "night.dat"});
  // The version is changed behind the program's back. 7 is above ARCHIVE_SCHEMA_VERSION, and the
  // commands that only read must refuse it just as import does.
  GetParam().execute(database_, "UPDATE archive_schema SET version = 7");
  write("more.dat", crlf({SS2}));
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"import", "more.dat"}, {"lines"}, {"stars"}, {"sources"}}) {
    const Run r = run(arguments);
    EXPECT_EQ(r.status, ARCHIVE_UNUSABLE);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.messages, "zorlog-archive: " + database_ +
                              ": the archive has schema version 7, newer than this program's 3: use a newer "
                              "zorlog-archive\n");
  }
  EXPECT_EQ(number("SELECT count(*) FROM lines"), 1);
  EXPECT_EQ(number("SELECT count(*) FROM sources"), 1);
}

// Every case is a fault found in the arguments alone, before the archive is opened. The last check
// relies on this: opening with ArchiveAccess::READ requires an existing archive, so it throws as
// long as no run has made one.
TEST_P(ArchiveProgramTest, TheCommandLineFollowsTheConventionsOfTheTools) {
  struct Case {
    std::vector<std::string> arguments;
    std::string fault;
  };
  const Case cases[] = {
      {{}, "name a command: import, lines, stars, observers, sources, conflicts, withdrawn, withdraw, restore or "
           "serve"},
      {{"export"}, "unknown command 'export': the commands are import, lines, stars, observers, sources, conflicts, "
                   "withdrawn, withdraw, restore or serve"},
      {{"serve", "--listen", "8080"},
       "--listen takes ADDR:PORT (127.0.0.1:8080, [::1]:8080; port 0 any free one), not \"8080\""},
      {{"serve", "--listen", "example.org:80"},
       "--listen takes ADDR:PORT (127.0.0.1:8080, [::1]:8080; port 0 any free one), not \"example.org:80\""},
      {{"serve", "--listen", "127.0.0.1:65536"},
       "--listen takes ADDR:PORT (127.0.0.1:8080, [::1]:8080; port 0 any free one), not \"127.0.0.1:65536\""},
      {{"lines", "--listen", "127.0.0.1:0"}, "lines: --listen and --obscodes are serve's"},
      {{"stars", "--obscodes", "codes.txt"}, "stars: --listen and --obscodes are serve's"},
      {{"serve", "--format", "json"}, "serve: the pages give every form: lines, csv, json and AAVSO reports"},
      {{"serve", "x"}, "serve: unexpected argument 'x'"},
      {{"import"}, "import: name at least one file of output lines (- for standard input)"},
      {{"stars", "x"}, "stars: unexpected argument 'x'"},
      {{"import", "--star", "SS Cyg", "a.dat"},
       "import: --star, --observer, --from and --to choose what the commands lines and withdrawn give"},
      {{"import", "--as", "final", "a.dat"}, "--as takes export or provisional: 'final'"},
      {{"lines", "--as", "export"}, "lines: --as and --discarded are the import's"},
      {{"withdraw"}, "withdraw: name one line by its id (shown by conflicts and withdrawn)"},
      {{"restore", "7", "8"}, "restore: name one line by its id (shown by conflicts and withdrawn)"},
      {{"withdraw", "x7"}, "withdraw: 'x7' is no line id"},
      {{"restore", "#0"}, "restore: '#0' is no line id"},
      {{"lines", "--from", "2021-03-15", "--to", "2021-03-14"}, "--from lies after --to"},
      {{"lines", "--from", "yesterday"},
       "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: 'yesterday'"},
      {{"lines", "--observer", "ABC", "--observer", "XYZ"},
       "--observer is given twice: the lines of one observer or of all"},
      {{"lines", "--database"}, "option '--database' needs a value"},
      {{"lines", "--version"}, "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    const Run r = run(c.arguments);
    EXPECT_EQ(r.status, EXIT_USAGE);
    EXPECT_EQ(r.messages, "zorlog-archive: " + c.fault + "\nTry 'zorlog-archive --help'.\n");
  }
  EXPECT_EQ(run({"--version"}).out, versionText("zorlog-archive", "1.2.3", licenceFileOf(executablePath())));
  // --help is accepted after a command, while --version beside other arguments is one of the
  // faults above.
  const Run help = run({"lines", "--help"});
  EXPECT_EQ(help.status, ARCHIVE_DONE);
  EXPECT_NE(help.out.find("ZORLOG_ARCHIVE"), std::string::npos);
  // Nothing of that made an archive.
  EXPECT_THROW(openArchive({database_, ArchiveAccess::READ}), ArchiveError);
}

// The back end's name becomes part of each test's name. GoogleTest requires such names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, ArchiveProgramTest, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

TEST(ArchiveDatabase, TheOptionThenTheVariableThenTheFileInTheCurrentDirectory) {
  ArchiveOptions named;
  named.database = "postgresql://archive.velora.invalid/zorlog";
  EXPECT_EQ(archiveDatabase(named, std::string("group.sqlite")), "postgresql://archive.velora.invalid/zorlog");
  EXPECT_EQ(archiveDatabase({}, std::string("group.sqlite")), "group.sqlite");
  // A variable that is set but empty counts as not set, so the default file name is used rather
  // than an empty one.
  EXPECT_EQ(archiveDatabase({}, std::string("")), "zorlog-archive.sqlite");
  EXPECT_EQ(archiveDatabase({}, std::nullopt), "zorlog-archive.sqlite");
}

}  // namespace
}  // namespace zorlog
