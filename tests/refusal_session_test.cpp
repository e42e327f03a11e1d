// Whole sessions of zorlog on the scripted console in which something plainly wrong is
// typed: a day beyond its month, a time that is no time, an empty observer, a magnitude
// that is no number, a file name with "/", an export that fails while keys are typed
// ahead. Each is refused or kept as typed, and what reaches the files is right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "shell/zorlog_program.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

const std::string SS_CYG = catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}});
const std::string R_CRB = catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}, {"C", "7.1", '!'}});

Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }
Keys observation(const std::string& first, const std::string& estimate, const std::string& time) {
  return keys({first, "Enter", estimate, "Enter", time, "Enter"});
}
const Keys ENTRY_FROM_MENU = keys({"Enter"});
const Keys END_FROM_MENU = keys({"Up", "Enter"});

const std::string DATE_REFUSED = "Datum neodpovida pozadovanemu for-";

struct RefusalSessionTest : ::testing::Test {
  Bench bench;
  RunResult result;

  void SetUp() override { bench.installProgram(catalogueFileText({SS_CYG, R_CRB})); }
  void run(const Keys& k) {
    bench.console.addKeys(k);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    result = program.run();
  }
  const CellGrid& at(size_t i) const { return bench.console.screenAtKey(i); }
};

// 2021 04 31 gave its 21:00 observation the Julian Date of May 1 and its 01:30 one a Julian
// Date 19.5 hours earlier. Refused by night in the header, by star in the date of each
// observation, and in the header correction of either.
TEST_F(RefusalSessionTest, TheThirtyFirstOfAprilIsRefusedByNightByStarAndInTheCorrection) {
  // By night: the header date refused, then the 30th taken; R to the 31st for the second
  // observation refused, then May 1 taken for it alone.
  Keys k = ENTRY_FROM_MENU + keys({"n", "kra", "Enter", "2021 04 31", "Enter"});
  const size_t nightRefused = k.size();
  k = k + keys({"x"});
  const size_t nightAgain = k.size();
  k = k + keys({"2021 04 30", "Enter", "a", "Enter"}) + observation("ss cyg", "a3v5b", "2100") +
      observation("ss cyg", "a3v5b", "0130") + keys({"Esc", "Down", "r", "Enter"}) + backspaces(10) +
      keys({"2021 04 31", "Enter"});
  const size_t correctionRefused = k.size();
  k = k + keys({"x"}) + backspaces(10) + keys({"2021 05 01", "Enter", "a", "Enter", "n", "Enter"});
  k = k + keys({"Esc", "noc.dat", "Enter", "x"});
  // By star: the date of an observation refused, then the 30th taken.
  k = k + keys({"h"}) + backspaces(3) + keys({"abc", "Enter", "r crb", "Enter", "a", "Enter", "2021 04 31", "Enter"});
  const size_t starRefused = k.size();
  k = k + keys({"x"});
  const size_t starAgain = k.size();
  k = k + observation("2021 04 30", "a1v1b", "2300") + keys({"Esc", "Esc", "hvezda.dat", "Enter", "x", "Esc"}) +
      END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);
  for (const size_t i : {nightRefused, correctionRefused, starRefused}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i).text(5, 42, 34), DATE_REFUSED);
    EXPECT_EQ(at(i).text(6, 42, 31), "matu rrrr mm dd. Zadejte prosim");
  }
  EXPECT_EQ(at(nightAgain).text(14, 63, 11), "_" + std::string(10, static_cast<char>(CHAR_FULL_BLOCK)))
      << "the date field cleared and asked again";
  EXPECT_EQ(at(starAgain).text(11, 59, 11), "_" + std::string(10, static_cast<char>(CHAR_FULL_BLOCK)));
  // 21:00 on April 30, and the 01:30 after it moved to the night of May 1: each Julian Date
  // after the one before, each UT date its own.
  EXPECT_EQ(bench.programFile("noc.dat"),
            "SS Cyg    2459335.375   8.80      2021-04-30.875      KRA       A3V5B\r\n"
            "SS Cyg    2459336.563   8.80      2021-05-02.063      KRA       A3V5B\r\n");
  EXPECT_EQ(bench.programFile("hvezda.dat"),
            "R CrB     2459335.458   6.10      2021-04-30.958      ABC       A1V1B\r\n");
}

// "xyz", "2x30", "21:3" were stored as 00:00, 02:30 and 21:00.
TEST_F(RefusalSessionTest, ATimeThatIsNoTimeIsRefusedAndTheNextOneTaken) {
  Keys k = ENTRY_FROM_MENU + keys({"n", "kra", "Enter", "2021 03 15", "Enter", "a", "Enter", "ss cyg", "Enter",
                                   "a3v5b", "Enter"});
  std::vector<size_t> refusals;
  // ("+1" cannot be typed: the field takes no "+", and "1" is one hour.)
  for (const char* typed : {"xyz", "2x30", "21:3", "1.2."}) {
    k = k + keys({typed, "Enter"});
    refusals.push_back(k.size());
    k = k + keys({"x"});
  }
  k = k + keys({"2130", "Enter", "Esc", "Esc", "noc.dat", "Enter", "x", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  for (const size_t i : refusals) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i).text(5, 42, 33), "Chyba ve formatu zadavaneho casu.");
  }
  EXPECT_EQ(bench.programFile("noc.dat"),
            "SS Cyg    2459289.396   8.80      2021-03-15.896      KRA       A3V5B\r\n");
}

// An empty observer gave every line of the night a blank observer column.
TEST_F(RefusalSessionTest, AnEmptyObserverIsRefusedAndAskedAgain) {
  Keys k = ENTRY_FROM_MENU + keys({"n", "Enter"});
  const size_t emptyRefused = k.size();
  k = k + keys({"x", "  ", "Enter"});
  const size_t blanksRefused = k.size();
  k = k + keys({"x"});
  const size_t askedAgain = k.size();
  k = k + keys({"kra", "Enter", "2021 03 15", "Enter", "a", "Enter"}) + observation("ss cyg", "a3v5b", "2130") +
      keys({"Esc", "Esc", "noc.dat", "Enter", "x", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  for (const size_t i : {emptyRefused, blanksRefused}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at(i).text(5, 42, 30), "Zkratka pozorovatele nesmi byt");
    EXPECT_EQ(at(i).text(6, 42, 28), "prazdna. Zadejte prosim svou");
    EXPECT_EQ(at(i).text(7, 42, 23), "zkratku (1 az 3 znaky).");
  }
  const CellGrid& again = at(askedAgain);
  EXPECT_EQ(again.text(12, 42, 22), "Zkratka pozorovatele: ");
  EXPECT_EQ(again.text(12, 65, 1), "_") << "the observer's field asks again";
  EXPECT_EQ(again.text(5, 42, 30), std::string(30, ' ')) << "the message is gone";
  EXPECT_EQ(bench.programFile("noc.dat"),
            "SS Cyg    2459289.396   8.80      2021-03-15.896      KRA       A3V5B\r\n");
}

// SS Cyg's A "8.5": one Backspace left "8.", and 8.6 typed after it gave "8.8.6", which was
// saved and read back as 8.8.
TEST_F(RefusalSessionTest, TheEditorRefusesAMagnitudeThatIsNoNumberAndSavesTheCorrection) {
  Keys k = keys({"Down", "Enter", "SS Cyg", "Enter"});
  const size_t field = k.size();
  k = k + backspaces(1) + keys({"8.6", "Enter"});
  const size_t refused = k.size();
  k = k + keys({"x"});
  const size_t again = k.size();
  k = k + backspaces(5) + keys({"8.6", "Enter", "Esc", "a", "a", "p", "x"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(at(field).text(6, 13, 4), "8.5_") << "no blanks after the magnitude to take back";
  const CellGrid& message = at(refused);
  const std::string refusal = "Magnituda musi byt cislo, napr. 8.5 nebo 10.25. Zmackni neco.";
  EXPECT_EQ(message.text(25, 2, static_cast<int>(refusal.size())), refusal);
  EXPECT_EQ(message.at(25, 2), (Cell{'M', BLUE, LIGHT_GREY}));
  EXPECT_EQ(message.text(6, 13, 5), "8.8.6");
  EXPECT_EQ(at(again).text(6, 13, 6), "8.8.6_") << "the field keeps the cursor and the text";
  EXPECT_EQ(at(again).text(25, 2, static_cast<int>(refusal.size())), std::string(refusal.size(), ' '));
  EXPECT_EQ(at(again).text(8, 13, 3), "9.3") << "still on A, not on B";
  EXPECT_EQ(bench.console.bells(), 1);
  EXPECT_EQ(bench.programFile("prom.vlr"),
            catalogueFileText({catalogueRecord("SS Cyg", {{"A", "8.6", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}}),
                               R_CRB}));
}

// "sub/noc.dat" became "subnoc.dat" ("Soubor nelze zapsat"): the "/" is kept in the
// export's field and in the save question's, and separates as "\" does.
TEST_F(RefusalSessionTest, AFileNameWithASlashIsWrittenIntoItsDirectory) {
  bench.disk.addDirectory(BENCH_PROGRAM + "/sub");
  const Keys night = keys({"n", "kra", "Enter", "2021 03 15", "Enter", "a", "Enter"}) +
                     observation("ss cyg", "a3v5b", "2130") + keys({"Esc"});
  Keys k = ENTRY_FROM_MENU + night + keys({"v"}) + backspaces(9) + keys({"sub/v.dat", "Enter", "x", "Esc", "sub/noc.dat"});
  const size_t question = k.size();
  k = k + keys({"Enter", "x", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(at(question).text(5, 49, 11), "sub/noc.dat");
  const std::string line = "SS Cyg    2459289.396   8.80      2021-03-15.896      KRA       A3V5B\r\n";
  EXPECT_EQ(bench.disk.file(BENCH_PROGRAM + "/sub/v.dat").value_or("<missing>"), line);
  EXPECT_EQ(bench.disk.file(BENCH_PROGRAM + "/sub/noc.dat").value_or("<missing>"), line);
  EXPECT_FALSE(bench.disk.file(BENCH_PROGRAM + "/subnoc.dat").has_value());
}

// After the box of a failed export a second key was read with nothing on the screen: the
// "p" of the next observation was eaten and the rest ran as commands (a "v" opened the
// export again). The box stays and asks for the key; what was typed ahead is dropped.
TEST_F(RefusalSessionTest, TheKeyAfterAFailedExportIsAskedForAndKeysTypedAheadAreDropped) {
  Keys k = ENTRY_FROM_MENU + keys({"n", "kra", "Enter", "2021 03 15", "Enter", "a", "Enter"}) +
           observation("ss cyg", "a3v5b", "2130") + keys({"Esc", "v"}) + backspaces(9) +
           keys({"nowhere/x.dat", "Enter"});
  // The keys read, counted as screenAtKey counts them: the three dropped are never read.
  const size_t message = k.size();
  const size_t second = message + 1;
  const size_t commandMode = message + 2;
  k = k + ScriptedConsole::typedAhead(keys({"x", "p", "v", "1"})) + keys({"y"});
  k = k + keys({"Esc", "noc.dat", "Enter", "x", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(bench.console.keysDiscarded(), 3u) << "p, v and 1";
  EXPECT_EQ(at(message).text(3, 47, 24), "Jednotka neni pripravena");
  EXPECT_EQ(at(second).text(3, 47, 24), "Jednotka neni pripravena") << "the box stays";
  EXPECT_EQ(at(second).text(6, 57, 16), "Stiskni klavesu.");
  const CellGrid& after = at(commandMode);
  EXPECT_EQ(after.text(21, 3, 10), "P=Pripsat ") << "command mode";
  EXPECT_EQ(after.text(3, 48, 19), std::string(19, ' ')) << "no export dialog";
  EXPECT_EQ(bench.programFile("noc.dat"),
            "SS Cyg    2459289.396   8.80      2021-03-15.896      KRA       A3V5B\r\n");
}

}  // namespace
}  // namespace zorlog
