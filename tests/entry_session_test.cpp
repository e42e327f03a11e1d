// Whole sessions of zorlog on the scripted console, from the main menu to the exported
// file: nights and stars typed, corrected, deleted and paged through, and the export
// compared byte for byte with the lines the group's format gives for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "shell/zorlog_program.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

// Four stars: three whose charts name their comparison stars by letters, and chi Cyg,
// whose chart names them by magnitude (its estimates are written with magnitudes).
std::string sessionCatalogue() {
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}}),
      catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}, {"C", "7.1", '!'}}),
      catalogueRecord("chi Cyg", {{"A", "4.2", '\xad'}, {"B", "5.1", '\xad'}, {"C", "6.3", '\xad'}}),
      catalogueRecord("U Gem", {{"A", "9.0", '!'}, {"B", "9.8", '!'}, {"C", "11.2", '!'}}),
  });
}

Keys nightHeader(const std::string& observer, const std::string& date) {
  return keys({observer, "Enter", date, "Enter", "a", "Enter"});
}
// One observation: its first field, its estimate texts joined by Tab, Enter, its time.
Keys observation(const std::string& first, const std::vector<std::string>& estimates, const std::string& time) {
  Keys k = keys({first, "Enter"});
  for (size_t i = 0; i < estimates.size(); ++i) {
    if (i > 0) k = k + keys({"Tab"});
    k = k + keys({estimates[i]});
  }
  return k + keys({"Enter", time, "Enter"});
}
Keys backspaces(int n) { return Keys(static_cast<size_t>(n), std::string(1, KEY_BACKSPACE)); }

// The menu's item 1 and, at the end, its item 3 (the menu is back on item 1).
const Keys ENTRY_FROM_MENU = keys({"Enter"});
const Keys END_FROM_MENU = keys({"Up", "Enter"});
// The key that closes the export's box after "Hotovo.".
const Keys AFTER_EXPORT = keys({"x"});

struct EntrySessionTest : ::testing::Test {
  Bench bench;
  RunResult result;

  void SetUp() override { bench.installProgram(sessionCatalogue()); }
  void run(const Keys& k) {
    bench.console.addKeys(k);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    result = program.run();
  }
  // The screen as it was when key `i` (from 0) was read.
  const CellGrid& at(size_t i) const { return bench.console.screenAtKey(i); }
};

// The list row shown in blue on grey (0: none).
int highlightedRow(const CellGrid& g) {
  for (int r = 5; r <= 17; ++r) {
    if (g.at(r, 4).bg == LIGHT_GREY && g.at(r, 4).fg == BLUE) return r;
  }
  return 0;
}

TEST_F(EntrySessionTest, ANightOfSeveralStarsCorrectedDeletedAndSaved) {
  const Keys typing =
      ENTRY_FROM_MENU + keys({"n"}) + nightHeader("kra", "2000 10 15") +
      observation("ss cyg", {"a3v5b"}, "2130") + observation("r crb", {"a1v1b", "b2v1c"}, "2145") +
      observation("chi cyg", {"a1v2b", "b1v1c", "a2v1c"}, "2200") + observation("ss cyg", {"b2v2c"}, "2230") +
      // another observer the next night; ToSaMy stands for the star typed last
      keys({"Esc", "n"}) + nightHeader("pav", "2000 10 16") + observation("u gem", {"a2v2b"}, "0115") +
      observation("ToSaMy", {"b2v2c"}, "0130") + keys({"Esc"});
  // The first observation gets a new estimate and a new time; it keeps its own night and
  // observer although the header is PAV's night now.
  const Keys correcting = keys({"o", "Enter"}) + backspaces(5) + keys({"a4v4b", "Enter"}) + backspaces(4) +
                          keys({"2135", "Enter"});
  const Keys deleting = keys({"Down", "Down", "Down", "Del", "a", "Enter"});
  const Keys saving = keys({"Esc", "noc.dat", "Enter"}) + AFTER_EXPORT + keys({"Esc"}) + END_FROM_MENU;
  run(typing + correcting + deleting + saving);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);

  const CellGrid& corrected = at(typing.size() + correcting.size());
  EXPECT_EQ(corrected.text(25, 1, 80),
            std::string(" SS Cyg    2451833.399   8.90      2000-10-15.899      KRA       A4V4B") +
                std::string(10, ' '))
      << "the first 75 characters of the new output line";
  EXPECT_EQ(corrected.at(25, 2), (Cell{'S', BLUE, LIGHT_GREY}));
  EXPECT_EQ(corrected.text(5, 3, 34), " SS Cyg      21 35  8.90  A4V4B   ");
  EXPECT_EQ(highlightedRow(corrected), 5);

  const CellGrid& deleted = at(typing.size() + correcting.size() + deleting.size());
  EXPECT_EQ(deleted.text(19, 43, 8), "  5 odh.");
  EXPECT_EQ(highlightedRow(deleted), 8) << "the 5th moved onto the row of the deleted 4th";
  EXPECT_EQ(deleted.text(8, 3, 34), " U Gem        1 15  9.40  A2V2B   ");

  EXPECT_EQ(bench.programFile("noc.dat"),
            "SS Cyg    2451833.399   8.90      2000-10-15.899      KRA       A4V4B\r\n"
            "R CrB     2451833.406   6.48      2000-10-15.906      KRA       A1V1B, B2V1C\r\n"
            "chi Cyg   2451833.417   5.27      2000-10-15.917      KRA       4.2-1V2-5.1, 5.1-1V1-6.3, 4.2-2V1-6.3\r\n"
            "U Gem     2451834.552   9.40      2000-10-17.052      PAV       A2V2B\r\n"
            "U Gem     2451834.563   10.50     2000-10-17.063      PAV       B2V2C\r\n");
}

TEST_F(EntrySessionTest, AStarOnSeveralDatesOutputAndEndedWithoutSaving) {
  const Keys typing = ENTRY_FROM_MENU + keys({"h", "kra", "Enter", "r crb", "Enter", "a", "Enter"}) +
                      observation("2000 10 14", {"a2v1b"}, "2100") + observation("2000 10 15", {"b1v2c"}, "2115") +
                      observation("2000 10 16", {"a1v1b", "b3v1c"}, "2300") + keys({"Esc"});
  const Keys output = keys({"v", "Enter"}) + AFTER_EXPORT;
  // The save question answered with Enter alone: nothing more is written and the name
  // proposed next time is empty.
  const Keys ending = keys({"Esc", "Enter", "Esc"}) + END_FROM_MENU;
  run(typing + output + ending);
  EXPECT_FALSE(result.keysExhausted);
  const CellGrid& listed = at(typing.size());
  EXPECT_EQ(listed.text(3, 3, 31), "  Datum     UT     mag.   odhad");
  EXPECT_EQ(listed.text(5, 3, 34), " 2000 10 14  21  0  6.20  A2V1B   ");
  EXPECT_EQ(listed.text(7, 3, 34), " 2000 10 16  23  0  6.51  A1V1B   ");
  EXPECT_EQ(listed.text(19, 25, 17), "Hvezda: R CrB    ");
  EXPECT_EQ(bench.programFile("odKRA.dat"),
            "R CrB     2451832.375   6.20      2000-10-14.875      KRA       A2V1B\r\n"
            "R CrB     2451833.385   6.63      2000-10-15.885      KRA       B1V2C\r\n"
            "R CrB     2451834.458   6.51      2000-10-16.958      KRA       A1V1B, B3V1C\r\n");
}

// The page indicator and the highlighted row after each key of a walk through the list.
struct Step {
  Keys keys;
  const char* indicator;
  int row;
  const char* time;  // UT text of the highlighted observation
};

std::string timeOf(int minute) { return "21" + std::string(minute < 10 ? "0" : "") + std::to_string(minute); }

TEST_F(EntrySessionTest, PagingOverFourteenAndTwentySevenObservations) {
  Keys k = ENTRY_FROM_MENU + keys({"n"}) + nightHeader("kra", "2000 10 15");
  for (int i = 0; i < 14; ++i) k = k + observation("ss cyg", {"a3v5b"}, timeOf(i));
  k = k + keys({"Esc"});
  const Step fourteen[] = {
      {{}, " 2/2  ", 5, "2113"},  // arrival on the page the 14th opened
      {keys({"Home"}), " 1/2  ", 5, "2100"},
      {keys({"End"}), " 2/2  ", 5, "2113"},
      {keys({"PgUp"}), " 1/2  ", 5, "2100"},
      {Keys(12, extendedKey(SCAN_DOWN)), " 1/2  ", 17, "2112"},
      {keys({"Down"}), " 2/2  ", 5, "2113"},
      {keys({"Down"}), " 2/2  ", 5, "2113"},  // the only one of its page: wraps onto itself
      {keys({"PgUp"}), " 1/2  ", 5, "2100"},
      {keys({"Up"}), " 1/2  ", 17, "2112"},  // wraps to row 17 of page 0
      {keys({"PgDn"}), " 2/2  ", 5, "2113"},  // row 17 of page 1 is empty: row 5
      {keys({"PgDn"}), " 2/2  ", 5, "2113"},  // no page further
  };
  std::vector<std::pair<size_t, const Step*>> checks;
  for (const Step& step : fourteen) {
    k = k + step.keys;
    checks.push_back({k.size(), &step});
  }
  // The 14th deleted: page 0 again, the cursor on its row 17.
  k = k + keys({"Del", "a", "Enter"});
  const size_t afterDeletion = k.size();
  k = k + keys({"p"});
  for (int i = 13; i < 27; ++i) k = k + observation("ss cyg", {"a3v5b"}, timeOf(i));
  k = k + keys({"Esc"});
  const Step twentySeven[] = {
      {{}, " 3/3  ", 5, "2126"},
      {keys({"Home"}), " 1/3  ", 5, "2100"},
      {keys({"End"}), " 3/3  ", 5, "2126"},
      {keys({"Home", "PgDn"}), " 2/3  ", 5, "2113"},
      {keys({"Down", "Down", "PgDn"}), " 3/3  ", 5, "2126"},  // row 7 of page 2 is empty
      {keys({"PgDn"}), " 3/3  ", 5, "2126"},
      {keys({"PgUp", "Up"}), " 1/3  ", 17, "2112"},
      {keys({"Down"}), " 2/3  ", 5, "2113"},
      {keys({"End", "Up"}), " 2/3  ", 17, "2125"},
      {keys({"Home", "Up"}), " 1/3  ", 17, "2112"},  // Up on row 5 of page 0 wraps on page 0
      {keys({"Down"}), " 2/3  ", 5, "2113"},
  };
  for (const Step& step : twentySeven) {
    k = k + step.keys;
    checks.push_back({k.size(), &step});
  }
  // The save question answered with Esc keeps the batch; then it is saved.
  const size_t beforeQuestion = k.size();
  k = k + keys({"Esc", "Esc"});
  const size_t afterQuestion = k.size();
  k = k + keys({"Esc", "den.dat", "Enter"}) + AFTER_EXPORT + keys({"Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);

  for (const auto& [index, step] : checks) {
    const CellGrid& g = at(index);
    const int row = highlightedRow(g);
    EXPECT_EQ(g.text(19, 2, 6), step->indicator) << "at key " << index;
    EXPECT_EQ(row, step->row) << "at key " << index;
    const std::string minutes = std::string(step->time).substr(2, 2);
    EXPECT_EQ(g.text(row, 16, 5), "21 " + (minutes[0] == '0' ? " " + minutes.substr(1) : minutes)) << "at key " << index;
  }
  const CellGrid& deleted = at(afterDeletion);
  EXPECT_EQ(deleted.text(19, 2, 6), " 1/2  ");
  EXPECT_EQ(highlightedRow(deleted), 17);
  EXPECT_EQ(deleted.text(19, 43, 8), " 13 odh.");
  EXPECT_EQ(deleted.text(3, 3, 32), "  Hvezda     UT     mag.   odhad") << "the column heads stay";
  EXPECT_EQ(deleted.text(4, 3, 35), std::string(35, '-'));
  EXPECT_EQ(at(beforeQuestion + 1).text(3, 42, 37), "Pokud chcete ulozit stavajici odhady,");
  EXPECT_EQ(at(afterQuestion).text(19, 43, 8), " 27 odh.") << "Esc kept the batch";

  std::string expected;
  const char* const julianDates[] = {".375", ".376", ".376", ".377", ".378", ".378", ".379", ".380", ".381",
                                     ".381", ".382", ".383", ".383", ".384", ".385", ".385", ".386", ".387",
                                     ".387", ".388", ".389", ".390", ".390", ".391", ".392", ".392", ".393"};
  for (const char* fraction : julianDates) {
    const std::string f(fraction);
    expected += "SS Cyg    2451833" + f + "   8.80      2000-10-15.8" + f.substr(2) + "      KRA       A3V5B\r\n";
  }
  EXPECT_EQ(bench.programFile("den.dat"), expected);
}

TEST_F(EntrySessionTest, AFullBatchOf496AndThe497thRefused) {
  const std::string line = "SS Cyg    2451833.396   8.80      2000-10-15.896      KRA       A3V5B";
  Keys k = ENTRY_FROM_MENU + keys({"n"}) + nightHeader("kra", "2000 10 15");
  for (int i = 0; i < MAX_OBSERVATIONS; ++i) k = k + observation("ss cyg", {"a3v5b"}, "2130");
  // The entry of a 497th is refused before anything is typed, and so is P.
  const size_t refused = k.size();
  k = k + keys({"x"});
  const size_t refusedAgain = k.size() + 1;
  k = k + keys({"p", "x"});
  const size_t commandMode = k.size();
  k = k + keys({"Esc", "big.dat", "Enter"}) + AFTER_EXPORT + keys({"Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  for (size_t i : {refused, refusedAgain}) {
    const CellGrid& g = at(i);
    EXPECT_EQ(g.text(5, 42, 31), "Seznam je plny: vejde se do nej") << i;
    EXPECT_EQ(g.text(19, 43, 8), "496 odh.") << i;
  }
  EXPECT_EQ(at(commandMode).text(19, 2, 6), "39/39 ") << "command mode on the last page";
  EXPECT_EQ(highlightedRow(at(commandMode)), 5);

  std::string expected;
  for (int i = 0; i < MAX_OBSERVATIONS; ++i) expected += line + "\r\n";
  EXPECT_EQ(bench.programFile("big.dat"), expected);
  std::string backup;
  for (int i = 0; i < 490; ++i) backup += line + "\r\n";
  EXPECT_EQ(bench.programFile("zaloha.vlr"), backup) << "the backup of the 490th";
}

// A night pasted into a list that is nearly full: the paste's 497th observation meets the
// refusal, and the rest of the paste is dropped there instead of running on as commands (the
// V of "a3v4b" would open the export and write the batch to "odKRA.dat4b").
TEST_F(EntrySessionTest, APastePastThe496thStopsAtTheRefusalAndExportsNothing) {
  Keys k = ENTRY_FROM_MENU + keys({"n"}) + nightHeader("kra", "2000 10 15");
  for (int i = 0; i < MAX_OBSERVATIONS - 6; ++i) k = k + observation("ss cyg", {"a3v5b"}, "2130");
  const Keys one = observation("ss cyg", {"a3v4b"}, "2130");
  Keys paste;
  for (int i = 0; i < 10; ++i) paste = paste + one;
  const size_t beforePaste = k.size();
  k = k + ScriptedConsole::typedAhead(paste) + keys({"x"});
  run(k);
  ASSERT_TRUE(result.keysExhausted) << "the program waits in command mode";
  const CellGrid& refusal = at(bench.console.keysRead() - 1);
  EXPECT_EQ(refusal.text(5, 42, 31), "Seznam je plny: vejde se do nej");
  EXPECT_EQ(refusal.text(19, 43, 8), "496 odh.");
  EXPECT_EQ(bench.console.keysRead(), beforePaste + 6 * one.size() + 1) << "six stored, then x answered the box";
  EXPECT_EQ(bench.console.keysDiscarded(), 4 * one.size()) << "the last four observations of the paste";
  const CellGrid& end = bench.console.screen();
  EXPECT_EQ(end.text(21, 3, 10), "P=Pripsat ") << "command mode";
  EXPECT_EQ(end.text(3, 48, 19), std::string(19, ' ')) << "no export dialog";
  for (const std::string& file : bench.disk.files()) {
    EXPECT_EQ(file.find(BENCH_PROGRAM + "/od"), std::string::npos) << "exported: " << file;
  }
  const std::string working = bench.programFile("rozpracovano.vlr");
  EXPECT_EQ(std::count(working.begin(), working.end(), '\n'), MAX_OBSERVATIONS);
}

}  // namespace
}  // namespace zorlog
