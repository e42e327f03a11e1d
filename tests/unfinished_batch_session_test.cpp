// Whole runs of zorlog on the scripted console that never end their batch (the keys run
// out, which is what a killed process or a power cut leaves behind, or F10), and the next
// start on the same disk: the batch as it stood after its last change is found in
// zachrana.vlr, byte for byte. The working file's failures on the way, and its removal when
// the batch ends properly.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/zorlog_program.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

Keys observation(const std::string& first, const std::vector<std::string>& estimates, const std::string& time) {
  Keys k = keys({first, "Enter"});
  for (size_t i = 0; i < estimates.size(); ++i) {
    if (i > 0) k = k + keys({"Tab"});
    k = k + keys({estimates[i]});
  }
  return k + keys({"Enter", time, "Enter"});
}
Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }

// From the menu into a night of KRA's, then three observations; the entry dialog waits for
// the fourth.
const Keys NIGHT = keys({"Enter", "n", "kra", "Enter", "2000 10 15", "Enter", "a", "Enter"});
const Keys FIRST = observation("ss cyg", {"a3v5b"}, "2130");
const Keys SECOND = observation("r crb", {"a1v1b", "b2v1c"}, "2145");
const Keys THIRD = observation("u gem", {"a2v2b"}, "2200");
// The dialog left, command mode on the first observation.
const Keys TO_COMMAND_MODE = keys({"Esc"});

const std::string LINE_1 = "SS Cyg    2451833.396   8.80      2000-10-15.896      KRA       A3V5B\r\n";
const std::string LINE_2 = "R CrB     2451833.406   6.48      2000-10-15.906      KRA       A1V1B, B2V1C\r\n";
const std::string LINE_3 = "U Gem     2451833.417   9.40      2000-10-15.917      KRA       A2V2B\r\n";

const std::string RESCUED_TITLE = "Posledni seznam odhadu nebyl ukoncen.";
std::string rescuedCount(int n) { return "Odhadu pripsanych do 'zachrana.vlr': " + std::to_string(n); }

struct UnfinishedBatchSessionTest : ::testing::Test {
  Bench bench;
  RunResult result;
  size_t firstKey = 0;

  void SetUp() override { bench.installProgram(threeStarCatalogue()); }
  // One start of the program on the bench's disk, from the folder it is started in.
  void run(const Keys& k) {
    bench.disk.changeDirectory("A:\\");
    firstKey = bench.console.keysRead();
    bench.console.addKeys(k);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    result = program.run();
  }
  // The screen as it was when key `i` of the last run (from 0) was read.
  const CellGrid& at(size_t i) const { return bench.console.screenAtKey(firstKey + i); }
  std::string working() const { return bench.programFile("rozpracovano.vlr"); }
  std::string rescue() const { return bench.programFile("zachrana.vlr"); }

  // A start whose first key meets the rescue box: its two lines, then the menu.
  void expectRescuedAtStart(int count) {
    run(keys({"x"}));
    EXPECT_TRUE(result.keysExhausted) << "the menu waits after the box";
    EXPECT_EQ(at(0).text(13, 12, 37), RESCUED_TITLE);
    EXPECT_EQ(at(0).text(14, 12, static_cast<int>(rescuedCount(count).size())), rescuedCount(count));
    EXPECT_EQ(bench.console.screen().text(7, 34, 13), " Hlavni menu ");
    EXPECT_EQ(working(), "<missing>");
  }
  // A start that goes straight to the menu.
  void expectNoBox() {
    run(keys({"x"}));
    EXPECT_EQ(at(0).text(7, 34, 13), " Hlavni menu ") << "no box before the menu";
    EXPECT_NE(at(0).text(13, 12, 37), RESCUED_TITLE);
  }
};

// Three ways the batch changed before the run died: what the next start rescues is the
// batch as it stood after the last change.
TEST_F(UnfinishedBatchSessionTest, TheNextStartRescuesTheBatchAsItStoodAfterItsLastChange) {
  struct Case {
    const char* what;
    Keys keys;
    std::string batch;
  };
  const Case cases[] = {
      {"three observations typed", NIGHT + FIRST + SECOND + THIRD, LINE_1 + LINE_2 + LINE_3},
      {"the second deleted", NIGHT + FIRST + SECOND + THIRD + TO_COMMAND_MODE + keys({"Down", "Del", "a", "Enter"}),
       LINE_1 + LINE_3},
      {"the only one deleted", NIGHT + FIRST + TO_COMMAND_MODE + keys({"Del", "a", "Enter"}), ""},
      {"the first corrected",
       NIGHT + FIRST + SECOND + TO_COMMAND_MODE + keys({"o", "Enter"}) + backspaces(5) + keys({"a4v4b", "Enter"}) +
           backspaces(4) + keys({"2135", "Enter"}),
       "SS Cyg    2451833.399   8.90      2000-10-15.899      KRA       A4V4B\r\n" + LINE_2},
      // R: the first observation moved to the next night, the next ones kept under the old
      {"the header of the first corrected",
       NIGHT + FIRST + SECOND + TO_COMMAND_MODE + keys({"r", "Enter"}) + backspaces(12) +
           keys({"2000 10 16", "Enter", "a", "Enter", "n", "Enter"}),
       "SS Cyg    2451834.396   8.80      2000-10-16.896      KRA       A3V5B\r\n" + LINE_2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench.disk = VirtualDisk{BENCH_START, "/home"};
    bench.installProgram(threeStarCatalogue());
    run(c.keys);
    ASSERT_TRUE(result.keysExhausted);
    EXPECT_EQ(working(), c.batch) << "on the disk while the program runs";
    if (c.batch.empty()) {
      expectNoBox();
      EXPECT_EQ(working(), "<missing>") << "an empty batch is taken away without a word";
      EXPECT_EQ(rescue(), "<missing>");
      continue;
    }
    expectRescuedAtStart(static_cast<int>(std::count(c.batch.begin(), c.batch.end(), '\n')));
    EXPECT_EQ(rescue(), c.batch);
    expectNoBox();
    EXPECT_EQ(rescue(), c.batch) << "rescued once only";
  }
}

// F10 still ends at once without asking; its batch is rescued at the next start.
TEST_F(UnfinishedBatchSessionTest, F10EndsAtOnceAndTheNextStartRescuesItsBatch) {
  run(NIGHT + FIRST + SECOND + keys({"F10"}));
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(rescue(), "<missing>") << "nothing asked, nothing rescued on the way out";
  expectRescuedAtStart(2);
  EXPECT_EQ(rescue(), LINE_1 + LINE_2);
}

// A working file that cannot be written: F10 says the batch would be lost and asks; N goes
// back into the dialog that was waiting, which takes the next observation as if nothing
// had happened; A ends as F10 always does.
TEST_F(UnfinishedBatchSessionTest, F10AsksWhileTheBatchIsNotOnTheDisk) {
  bench.disk.failPath(BENCH_PROGRAM + "/rozpracovano.new", DOS_PERMISSION_DENIED);
  const Keys typed = NIGHT + FIRST + SECOND + keys({"u g"});
  run(typed + keys({"F10", "n"}) + keys({"em", "Enter", "a2v2b", "Enter", "2200", "Enter", "F10", "a"}));
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);
  const CellGrid& asked = at(typed.size() + 1);
  EXPECT_EQ(asked.text(10, 14, 45), "Odhady tohoto seznamu nejsou ulozeny na disku");
  EXPECT_EQ(asked.text(25, 1, 8), "Pozor: '") << "the warning of row 25 stays in sight";
  EXPECT_TRUE(at(typed.size() + 2) == at(typed.size())) << "N gave back the dialog as it was";
  const CellGrid& third = at(typed.size() + 2 + keys({"em", "Enter", "a2v2b", "Enter", "2200", "Enter"}).size());
  EXPECT_EQ(third.text(7, 4, 29), "U Gem       22  0  9.40  A2V2") << "stored as the third";
  const CellGrid& again = at(typed.size() + 3 + keys({"em", "Enter", "a2v2b", "Enter", "2200", "Enter"}).size());
  EXPECT_EQ(again.text(10, 14, 45), "Odhady tohoto seznamu nejsou ulozeny na disku") << "asked again";
}

// The disk fills up while the third observation is written: the file keeps the first two
// whole, the observer types on with a warning on row 25, nothing waits for a key; the
// next start, with room again, rescues the two the file holds.
TEST_F(UnfinishedBatchSessionTest, AFullDiskKeepsThePreviousFileAndTheBatchInMemory) {
  const size_t firstTwoWrites = LINE_1.size() + (LINE_1 + LINE_2).size();
  bench.disk.setDiskFullAfter(firstTwoWrites + 20);
  const Keys typed = NIGHT + FIRST + SECOND + THIRD;
  const Keys fourth = observation("ss cyg", {"b2v2c"}, "2230");
  bench.console.addKeys(typed + fourth);
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  result = program.run();
  ASSERT_TRUE(result.keysExhausted);
  EXPECT_EQ(program.states().entry.count(), 4) << "every observation typed is in memory";
  EXPECT_EQ(working(), LINE_1 + LINE_2);
  EXPECT_EQ(bench.programFile("rozpracovano.new"), "<missing>");
  EXPECT_EQ(bench.console.bells(), 4) << "two beeps for each failed write";
  const std::string warning = "Pozor: 'rozpracovano.vlr' nelze zapsat, odhady jsou zatim jen v pameti.";
  EXPECT_EQ(bench.console.screenAtKey(typed.size()).text(25, 1, static_cast<int>(warning.size())), warning)
      << "shown while the next observation is typed";
  EXPECT_EQ(bench.console.screenAtKey(typed.size()).text(10, 52, 13), "Zadani odhadu");
  EXPECT_EQ(bench.console.screenAtKey(typed.size() - 1).text(25, 1, 6), std::string(6, ' '))
      << "no warning before the third was stored";

  bench.disk.clearFailures();
  expectRescuedAtStart(2);
  EXPECT_EQ(rescue(), LINE_1 + LINE_2);
}

// A working file that can never be written: the night is typed and saved as always.
TEST_F(UnfinishedBatchSessionTest, AWorkingFileThatCannotBeWrittenNeverStopsTheNight) {
  bench.disk.failPath(BENCH_PROGRAM + "/rozpracovano.new", DOS_PERMISSION_DENIED);
  run(NIGHT + FIRST + SECOND + THIRD + TO_COMMAND_MODE + keys({"Esc", "noc.dat", "Enter", "x", "Esc", "Up", "Enter"}));
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(bench.programFile("noc.dat"), LINE_1 + LINE_2 + LINE_3);
  EXPECT_EQ(working(), "<missing>");
  EXPECT_EQ(bench.console.bells(), 6);
}

// The start-up rescue cannot append (zachrana.vlr as a folder is): the unfinished batch is
// moved aside under a name of its own, which the box gives, and the next batch's working
// file starts fresh instead of replacing it. No later start takes it for a batch of its
// own.
TEST_F(UnfinishedBatchSessionTest, ABatchThatCannotBeRescuedIsMovedAsideNeverWrittenOver) {
  run(NIGHT + FIRST + SECOND + THIRD);
  bench.disk.failPath(BENCH_PROGRAM + "/zachrana.vlr", DOS_PATH_ACCESS);
  run(keys({"x"}) + NIGHT + FIRST);
  bench.disk.clearFailures();
  const CellGrid& box = at(0);
  EXPECT_EQ(box.text(13, 12, 48), "Posledni seznam odhadu (3) nebyl ukoncen a nelze");
  EXPECT_EQ(box.text(14, 12, 38), "jej pripsat do souboru 'zachrana.vlr';");
  EXPECT_EQ(box.text(15, 12, 53), "je nyni v souboru 'rozpracovano-20001015-210344.vlr'.");
  const std::string aside = bench.programFile("rozpracovano-20001015-210344.vlr");
  EXPECT_EQ(aside, LINE_1 + LINE_2 + LINE_3) << "byte for byte";
  EXPECT_EQ(working(), LINE_1) << "the next batch's working file started fresh";

  expectRescuedAtStart(1);
  EXPECT_EQ(bench.programFile("rozpracovano-20001015-210344.vlr"), aside) << "left alone";
}

// The batch ends properly, or has been rescued on the way out: nothing is left to rescue.
TEST_F(UnfinishedBatchSessionTest, TheFileGoesWhenTheBatchEndsOrHasBeenRescued) {
  struct Case {
    const char* what;
    Keys keys;
    std::string rescued;  // zachrana.vlr afterwards
  };
  const Case cases[] = {
      {"saved through the save question",
       NIGHT + FIRST + SECOND + TO_COMMAND_MODE + keys({"Esc", "noc.dat", "Enter", "x"}), "<missing>"},
      {"the save question answered with Enter alone", NIGHT + FIRST + TO_COMMAND_MODE + keys({"Esc", "Enter"}),
       "<missing>"},
      {"every observation deleted, then Esc",
       NIGHT + FIRST + TO_COMMAND_MODE + keys({"Del", "a", "Enter", "Esc"}), "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench.disk = VirtualDisk{BENCH_START, "/home"};
    bench.installProgram(threeStarCatalogue());
    run(c.keys);
    ASSERT_TRUE(result.keysExhausted);
    EXPECT_EQ(bench.console.screen().text(3, 15, 11), "Z o r L o g")
        << "back at the mode choice";
    EXPECT_EQ(working(), "<missing>");
    EXPECT_EQ(rescue(), c.rescued);
    expectNoBox();
  }
}

TEST_F(UnfinishedBatchSessionTest, TheFileGoesOnceTheRescueHasTakenTheBatch) {
  // SIGTERM while the dialog waits: the batch goes to zachrana.vlr without a question.
  bench.console.addKeys(NIGHT + FIRST + SECOND);
  bench.console.addTermination(SIGTERM);
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  result = program.run();
  EXPECT_EQ(result.signal, SIGTERM);
  EXPECT_EQ(rescue(), LINE_1 + LINE_2);
  EXPECT_EQ(working(), "<missing>");
  expectNoBox();
}

// A fatal error (a help file too short for the topic asked): once the rescue question has
// been answered, yes or no, the observer has decided and the next start has nothing to do.
TEST_F(UnfinishedBatchSessionTest, TheFileGoesOnceTheRescueQuestionIsAnswered) {
  for (const char* answer : {"a", "n"}) {
    SCOPED_TRACE(answer);
    bench.disk = VirtualDisk{BENCH_START, "/home"};
    bench.installProgram(threeStarCatalogue());
    bench.disk.addFile(BENCH_PROGRAM + "/zorlog.hlp", "one line\r\n");
    run(NIGHT + FIRST + SECOND + keys({"F1", answer, "Enter"}));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(bench.console.screen().text(4, 1, 41), "V programu nastala fatalni chyba cislo 62");
    EXPECT_EQ(working(), "<missing>");
    EXPECT_EQ(rescue(), *answer == 'a' ? LINE_1 + LINE_2 : "<missing>");
    expectNoBox();
  }
  // The window closed while the question waits: rescued without an answer.
  bench.disk = VirtualDisk{BENCH_START, "/home"};
  bench.installProgram(threeStarCatalogue());
  bench.disk.addFile(BENCH_PROGRAM + "/zorlog.hlp", "one line\r\n");
  bench.disk.changeDirectory("A:\\");
  bench.console.addKeys(NIGHT + FIRST + SECOND + keys({"F1"}));
  bench.console.addTermination(SIGHUP);
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  result = program.run();
  EXPECT_EQ(result.status, 128 + SIGHUP);
  EXPECT_EQ(bench.console.screen().text(10, 1, 23), "Prejete si je zachovat?");
  EXPECT_EQ(rescue(), LINE_1 + LINE_2);
  EXPECT_EQ(working(), "<missing>");
  expectNoBox();
}

}  // namespace
}  // namespace zorlog
