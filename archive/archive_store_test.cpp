// The archive's store, the same cases on every back end.
#include "archive/archive_store.h"

#include <gtest/gtest.h>

#include "archive/archived_line.h"
#include "archive/test_archive_back_end.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

std::string lineOf(const std::string& star, const std::string& jd, const std::string& ut,
                   const std::string& observer = "ABC", const std::string& estimate = "A3V4B",
                   const std::string& brightness = "8.50") {
  return handWrittenOutputLine(star, jd, brightness, ut, observer, estimate);
}

ArchivedLine archived(const std::string& text) {
  LineForArchive read = lineForArchive(text, readOutputLine(text));
  EXPECT_EQ(read.fault, "") << text;
  return read.line.value_or(ArchivedLine{});
}

// Five observations of two nights, two stars, two observers.
const std::string SS1 = lineOf("SS Cyg", "2459280.385", "2021-03-06.885");
const std::string RC1 = lineOf("R Cas", "2459280.402", "2021-03-06.902");
const std::string SS2 = lineOf("ss cyg", "2459282.417", "2021-03-08.917", "xyz", "B1V3C", "9.07");
const std::string SS3 = lineOf("SS Cyg", "2459284.371", "2021-03-10.871", "ABC", "C2V2D", "10.00");
const std::string RC2 = lineOf("R Cas", "2459282.300", "2021-03-08.800", "XYZ", "C2V3D", "8.18");

class ArchiveStoreTest : public testing::TestWithParam<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    const std::string why = GetParam().unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
  }
  void TearDown() override {
    if (!database_.empty()) GetParam().remove(database_);
  }

  std::unique_ptr<ArchiveStore> open(ArchiveAccess access = ArchiveAccess::WRITE,
                                     int version = ARCHIVE_SCHEMA_VERSION) {
    return openArchive({database_, access, version});
  }

  // One file's import; the counts as the program makes them.
  SourceCounts import(ArchiveStore& store, const std::string& source, const std::vector<std::string>& lines,
                      FileRole role = FileRole::EXPORT) {
    SourceCounts counts;
    store.beginImport(source, "2026-12-31 19:00:00", role);
    for (const std::string& line : lines)
      ++(store.storeLine(archived(line)) == LineStored::NEW ? counts.newLines : counts.alreadyThere);
    store.commitImport(counts);
    return counts;
  }

  std::vector<std::string> linesOf(ArchiveStore& store, const ArchiveQuery& query = {}) {
    std::vector<std::string> texts;
    store.forEachLine(query, [&](const std::string& text) { texts.push_back(text); });
    return texts;
  }

  long long number(const std::string& sql) { return GetParam().number(database_, sql); }

  std::string database_;
};

TEST_P(ArchiveStoreTest, StoresEachLineOnceAndNotesEveryFileThatHeldIt) {
  auto store = open();
  EXPECT_EQ(store->schemaVersion(), ARCHIVE_SCHEMA_VERSION);
  const SourceCounts exported = import(*store, "odABC.dat", {SS1, RC1, SS3});
  // A backup holds the same lines, one with trailing blanks an editor left.
  const SourceCounts backup = import(*store, "zaloha.vlr", {SS1 + "   ", RC1, SS3, SS2});
  // A line twice in one file: stored once, its source noted once.
  const SourceCounts rescue = import(*store, "zachrana.vlr", {SS2, SS2, RC2});

  EXPECT_EQ(exported.newLines, 3);
  EXPECT_EQ(backup.newLines, 1);
  EXPECT_EQ(backup.alreadyThere, 3);
  EXPECT_EQ(rescue.newLines, 1);
  EXPECT_EQ(rescue.alreadyThere, 2);
  EXPECT_EQ(linesOf(*store).size(), 5u);
  // The further files of each line: the backup's three old lines, the rescue's one.
  EXPECT_EQ(number("SELECT count(*) FROM line_sources"), 3 + 1);
  EXPECT_EQ(number("SELECT count(*) FROM lines WHERE source_id = 1"), 3);

  const std::vector<ArchiveSource> sources = store->sources();
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0].name, "odABC.dat");
  EXPECT_EQ(sources[1].name, "zaloha.vlr");
  EXPECT_EQ(sources[2].name, "zachrana.vlr");
  EXPECT_EQ(sources[1].importedAt, "2026-12-31 19:00:00");
  EXPECT_EQ(sources[1].counts.newLines, 1);
  EXPECT_EQ(sources[1].counts.alreadyThere, 3);

  EXPECT_EQ(import(*store, "odABC.dat", {SS1, RC1, SS3}).newLines, 0);
  EXPECT_EQ(linesOf(*store).size(), 5u);
}

TEST_P(ArchiveStoreTest, AnAbandonedImportLeavesNothingBehind) {
  auto store = open();
  import(*store, "odABC.dat", {SS1});
  store->beginImport("zaloha.vlr", "2026-12-31 19:00:00", FileRole::EXPORT);
  EXPECT_EQ(store->storeLine(archived(RC1)), LineStored::NEW);
  EXPECT_EQ(store->storeLine(archived(SS1)), LineStored::ALREADY_THERE);
  store->abandonImport();
  store->abandonImport();  // harmless without an import

  EXPECT_EQ(linesOf(*store), std::vector<std::string>{SS1});
  EXPECT_EQ(store->sources().size(), 1u);
  EXPECT_EQ(number("SELECT count(*) FROM line_sources"), 0);
  // Opened again, the same: an import not committed is no import.
  store.reset();
  EXPECT_EQ(linesOf(*open(ArchiveAccess::READ)), std::vector<std::string>{SS1});
}

TEST_P(ArchiveStoreTest, LinesComeInJulianDateOrderSelectedByNamesWithoutLetterCase) {
  auto store = open();
  // SS3 stored before SS1; RC1 and a second line at its Julian Date keep the order stored.
  const std::string sameMoment = lineOf("R Cas", "2459280.402", "2021-03-06.902", "XYZ", "C2V4D", "8.30");
  import(*store, "a", {SS3, RC1, sameMoment, SS1, SS2, RC2});
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, RC1, sameMoment, RC2, SS2, SS3}));

  struct Case {
    const char* what;
    ArchiveQuery query;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"star", {archiveKey("sS cYG"), {}, {}, {}}, {SS1, SS2, SS3}},
      {"observer", {{}, archiveKey("Xyz"), {}, {}}, {sameMoment, RC2, SS2}},
      {"star and observer", {archiveKey("SS CYG"), archiveKey("ABC"), {}, {}}, {SS1, SS3}},
      // The bounds belong to the span: the Julian Dates of SS1 and SS2 exactly.
      {"from and to", {{}, {}, 2459280.385, 2459282.417}, {SS1, RC1, sameMoment, RC2, SS2}},
      {"star and to", {archiveKey("R CAS"), {}, {}, 2459280.5}, {RC1, sameMoment}},
      {"nothing", {archiveKey("U Gem"), {}, {}, {}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(*store, c.query), c.expected) << c.what;
}

TEST_P(ArchiveStoreTest, StarsAndObserversAreCountedWithoutLetterCaseUnderTheNameFirstStored) {
  auto store = open();
  import(*store, "a", {SS3, RC1, SS2});
  import(*store, "b", {SS1, RC2});
  const std::vector<ArchiveSummary> stars = store->stars();
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0].name, "R Cas");
  EXPECT_EQ(stars[0].observations, 2);
  EXPECT_EQ(stars[0].firstUtDate, "2021-03-06");
  EXPECT_EQ(stars[0].lastUtDate, "2021-03-08");
  EXPECT_EQ(stars[1].name, "SS Cyg");  // SS3 came first, "ss cyg" after
  EXPECT_EQ(stars[1].observations, 3);
  EXPECT_EQ(stars[1].firstUtDate, "2021-03-06");
  EXPECT_EQ(stars[1].lastUtDate, "2021-03-10");

  const std::vector<ArchiveSummary> observers = store->observers();
  ASSERT_EQ(observers.size(), 2u);
  EXPECT_EQ(observers[0].name, "ABC");
  EXPECT_EQ(observers[0].observations, 3);
  EXPECT_EQ(observers[1].name, "xyz");
  EXPECT_EQ(observers[1].observations, 2);
  EXPECT_EQ(observers[1].firstUtDate, "2021-03-08");
}

TEST_P(ArchiveStoreTest, ConflictsAreLinesOfOneStarObserverAndMomentThatDiffer) {
  auto store = open();
  const std::string corrected = lineOf("SS CYG", "2459280.385", "2021-03-06.885", "abc", "A3V5B", "8.60");
  const std::string otherObserver = lineOf("SS Cyg", "2459280.385", "2021-03-06.885", "XYZ", "A3V5B", "8.60");
  const std::string laterCorrection = lineOf("R Cas", "2459280.402", "2021-03-06.902", "ABC", "C2V4D", "8.30");
  import(*store, "a", {SS1, RC1, otherObserver, SS2});
  import(*store, "b", {corrected, laterCorrection, SS1});

  std::vector<ConflictLine> lines;
  store->forEachConflictLine([&](const ConflictLine& line) { lines.push_back(line); });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, RC1);
  EXPECT_EQ(lines[1].text, laterCorrection);
  EXPECT_EQ(lines[2].text, SS1);
  EXPECT_EQ(lines[3].text, corrected);
  EXPECT_EQ(lines[2].starKey, "SS CYG");
  EXPECT_EQ(lines[2].observerKey, "ABC");
  EXPECT_DOUBLE_EQ(lines[2].julianDate, 2459280.385);
}

// An archive of the first version, made by its own step alone, with lines in it as that
// version stored them: opened by this program it is migrated, and its names are compared
// without letter case.
TEST_P(ArchiveStoreTest, AnArchiveOfTheFirstVersionIsMigratedWithItsLines) {
  {
    auto first = open(ArchiveAccess::WRITE, 1);
    EXPECT_EQ(first->schemaVersion(), 1);
  }
  const ArchivedLine ss = archived(SS2);
  GetParam().execute(database_,
                     // The ids as the database gives them (a server's sequence knows no other).
                     "INSERT INTO sources(name, imported_at, new_lines, already_there, refused)"
                     " VALUES('old.dat', '2020-01-01 00:00:00', 1, 0, 0);"
                     "INSERT INTO lines(text, star, observer, julian_date, ut_date, source_id) SELECT '" +
                         ss.text + "', 'ss cyg', 'xyz', 2459282.417, '2021-03-08', id FROM sources;");
  auto store = open(ArchiveAccess::READ);
  EXPECT_EQ(store->schemaVersion(), ARCHIVE_SCHEMA_VERSION);
  EXPECT_EQ(linesOf(*store, {archiveKey("SS Cyg"), archiveKey("XYZ"), {}, {}}), std::vector<std::string>{SS2});
  // The line is the same line when a new file holds it again.
  store.reset();
  store = open();
  const SourceCounts again = import(*store, "zaloha.vlr", {SS2, SS1});
  EXPECT_EQ(again.newLines, 1);
  EXPECT_EQ(again.alreadyThere, 1);
  EXPECT_EQ(store->stars()[0].name, "ss cyg");
}

std::vector<std::string> withdrawnOf(ArchiveStore& store, const ArchiveQuery& query = {}) {
  std::vector<std::string> texts;
  store.forEachWithdrawnLine(query, [&](const WithdrawnLine& line) {
    texts.push_back(line.text + " | " + (line.exportName.empty() ? "by hand " + line.settledAt : line.exportName));
  });
  return texts;
}

// The nights of SS1 and RC1 (JD 2459280, ABC), of SS2 and RC2 (2459282, xyz and XYZ) and of
// SS3 (2459284, ABC).
TEST_P(ArchiveStoreTest, AnExportWithdrawsTheProvisionalLinesOfItsObserversNightsThatItDoesNotHold) {
  auto store = open();
  // A backup of two nights of ABC's and one of XYZ's; the export of one of ABC's nights,
  // its observer in other letters, holding one line of the backup and a corrected one.
  const std::string corrected = lineOf("R Cas", "2459280.410", "2021-03-06.910", "abc", "C2V3D");
  import(*store, "zaloha.vlr", {SS1, RC1, SS3, RC2}, FileRole::PROVISIONAL);
  EXPECT_EQ(linesOf(*store).size(), 4u);
  import(*store, "odABC.dat", {SS1, corrected});
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, corrected, RC2, SS3})) << "RC1 withdrawn";
  EXPECT_EQ(withdrawnOf(*store), std::vector<std::string>{RC1 + " | odABC.dat"});
  // A provisional line of that night arriving later is withdrawn at once; one of another
  // observer's night, or of a night no export holds, is shown.
  const std::string late = lineOf("SS Cyg", "2459280.450", "2021-03-06.950");
  import(*store, "zachrana.vlr", {late, SS2, SS1}, FileRole::PROVISIONAL);
  EXPECT_EQ(withdrawnOf(*store), (std::vector<std::string>{RC1 + " | odABC.dat", late + " | odABC.dat"}));
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, corrected, RC2, SS2, SS3}));
  // A second export of the night that holds a withdrawn line shows it again; exports do not
  // withdraw each other's lines.
  import(*store, "odABC2.dat", {late});
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, corrected, late, RC2, SS2, SS3}));
  EXPECT_EQ(withdrawnOf(*store), std::vector<std::string>{RC1 + " | odABC.dat"});
  // The same provisional file again changes nothing.
  import(*store, "zaloha.vlr", {SS1, RC1, SS3, RC2}, FileRole::PROVISIONAL);
  EXPECT_EQ(linesOf(*store).size(), 6u);
  EXPECT_EQ(withdrawnOf(*store, {{}, archiveKey("abc"), {}, 2459280.405}), std::vector<std::string>{RC1 + " | odABC.dat"});
  EXPECT_EQ(withdrawnOf(*store, {archiveKey("SS Cyg"), {}, {}, {}}), std::vector<std::string>{});

  const std::vector<ArchiveSource> sources = store->sources();
  ASSERT_EQ(sources.size(), 5u);
  EXPECT_EQ(sources[0].role, FileRole::PROVISIONAL);
  EXPECT_EQ(sources[1].role, FileRole::EXPORT);
  // Withdrawn lines are counted nowhere.
  EXPECT_EQ(store->stars()[0].observations, 2);  // R Cas: corrected, RC2
  EXPECT_EQ(store->observers()[0].observations, 4);
}

TEST_P(ArchiveStoreTest, ALineSettledByHandStaysAsSettled) {
  auto store = open();
  const std::string other = lineOf("SS Cyg", "2459280.385", "2021-03-06.885", "ABC", "A4V3B", "8.60");
  import(*store, "zaloha.vlr", {SS1, RC1}, FileRole::PROVISIONAL);
  import(*store, "a.dat", {SS1, other});
  std::vector<ConflictLine> conflict;
  store->forEachConflictLine([&](const ConflictLine& line) { conflict.push_back(line); });
  ASSERT_EQ(conflict.size(), 2u);
  // The group settles the conflict, and shows the withdrawn RC1 again.
  EXPECT_EQ(store->settleLine(conflict[1].id, true, "2027-01-02 10:00:00"), Settled::DONE);
  long long rc1 = 0;
  store->forEachWithdrawnLine({}, [&](const WithdrawnLine& line) { rc1 = line.text == RC1 ? line.id : rc1; });
  ASSERT_NE(rc1, 0);
  EXPECT_EQ(store->settleLine(rc1, false, "2027-01-02 10:01:00"), Settled::DONE);
  EXPECT_EQ(store->settleLine(999, false, "2027-01-02 10:01:00"), Settled::NO_SUCH_LINE);
  store->forEachConflictLine([](const ConflictLine& line) { ADD_FAILURE() << "still in conflict: " << line.text; });
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, RC1}));
  EXPECT_EQ(withdrawnOf(*store), std::vector<std::string>{other + " | by hand 2027-01-02 10:00:00"});
  // No import undoes either: the export holding `other`, the backup after the export.
  import(*store, "a.dat", {SS1, other});
  import(*store, "zaloha.vlr", {SS1, RC1}, FileRole::PROVISIONAL);
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, RC1}));
}

// An archive of version 2, as the program made it before the roles: migrated with its lines
// and sources, every line an export's, so that a provisional line of one of its nights that
// they do not hold is withdrawn, one of another night shown.
TEST_P(ArchiveStoreTest, AnArchiveOfTheSecondVersionIsMigratedWithItsLinesAsExports) {
  {
    auto second = open(ArchiveAccess::WRITE, 2);
    EXPECT_EQ(second->schemaVersion(), 2);
  }
  std::string rows;
  for (const std::string& text : {SS1, SS2}) {
    const ArchivedLine l = archived(text);
    char jd[32];
    std::snprintf(jd, sizeof jd, "%.3f", l.julianDate);
    rows += "INSERT INTO lines(text, star, star_key, observer, observer_key, julian_date, ut_date, source_id)"
            " SELECT '" + l.text + "', '" + l.star + "', '" + l.starKey + "', '" + l.observer + "', '" +
            l.observerKey + "', " + jd + ", '" + l.utDate + "', id FROM sources;";
  }
  GetParam().execute(database_,
                     "INSERT INTO sources(name, imported_at, new_lines, already_there, refused)"
                     " VALUES('old.dat', '2020-01-01 00:00:00', 2, 0, 0);" + rows);
  auto store = open();
  EXPECT_EQ(store->schemaVersion(), ARCHIVE_SCHEMA_VERSION);
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, SS2}));
  const std::vector<ArchiveSource> sources = store->sources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].name, "old.dat");
  EXPECT_EQ(sources[0].role, FileRole::EXPORT);
  EXPECT_EQ(sources[0].counts.newLines, 2);
  import(*store, "zaloha.vlr", {RC1, RC2, SS3}, FileRole::PROVISIONAL);
  EXPECT_EQ(linesOf(*store), (std::vector<std::string>{SS1, SS2, SS3}));
  EXPECT_EQ(withdrawnOf(*store), (std::vector<std::string>{RC1 + " | old.dat", RC2 + " | old.dat"}));
}

TEST_P(ArchiveStoreTest, AnArchiveOfANewerVersionIsRefusedAndLeftAsItIs) {
  { auto store = open(); import(*store, "a", {SS1}); }
  GetParam().execute(database_, "UPDATE archive_schema SET version = 99");
  for (const ArchiveAccess access : {ArchiveAccess::READ, ArchiveAccess::WRITE}) {
    try {
      open(access);
      ADD_FAILURE() << "opened";
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("schema version 99, newer than this program's"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(number("SELECT version FROM archive_schema"), 99);
  EXPECT_EQ(number("SELECT count(*) FROM lines"), 1);
}

TEST_P(ArchiveStoreTest, ReadingAnArchiveThatIsNotThereMakesNone) {
  EXPECT_THROW(open(ArchiveAccess::READ), ArchiveError);
  // What reading left is still no archive: the first import makes it.
  EXPECT_THROW(open(ArchiveAccess::READ), ArchiveError);
  auto store = open();
  EXPECT_EQ(import(*store, "a", {SS1}).newLines, 1);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ArchiveStoreTest, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace zorlog
