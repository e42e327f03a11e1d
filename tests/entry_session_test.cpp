// Whole sessions of zorlog on the scripted console, from the main menu to the exported
// file: nights and stars typed, corrected, deleted and paged through, and the export
// compared byte for byte with the lines the group's format gives for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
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
Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }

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
      {Keys(12, Key::DOWN), " 1/2  ", 17, "2112"},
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

// The screen of the entry in command mode or after a store, as the test expects it: the
// observations of the list by their number in the order typed, the page, the cursor row.
struct ListScreen {
  std::vector<int> list;  // observation numbers 1..130, in list order
  int page = 0;
  int cursorRow = 0;      // 0: no highlight (the entry dialog is open)
  const char* indicator;  // columns 2..7 of row 19
};

// Observation n (from 1) is typed at 21:00 plus n - 1 minutes; the 56th is B2V2C (9.70),
// the 57th a CCD observation, every other A3V5B (8.80).
constexpr int BRIGHTER_ONE = 56;
constexpr int CCD_ONE = 57;
std::string utOf(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d", 21 + (n - 1) / 60, (n - 1) % 60);
  return text;
}
std::string listLineOf(int n) {
  char line[64];
  const int hours = 21 + (n - 1) / 60, minutes = (n - 1) % 60;
  if (n == CCD_ONE) {
    std::snprintf(line, sizeof line, " SS Cyg      %2d %2d                ", hours, minutes);
  } else {
    std::snprintf(line, sizeof line, " SS Cyg      %2d %2d  %4.2f  %-8s", hours, minutes, n == BRIGHTER_ONE ? 9.7 : 8.8,
                  n == BRIGHTER_ONE ? "B2V2C" : "A3V5B");
  }
  return line;
}

// A row as the eye reads it: a character in the colour of its ground shows as a blank (what
// a box in blue on blue wiped).
std::string visibleRow(const CellGrid& g, int row) {
  std::string text;
  for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
    const Cell& cell = g.at(row, c);
    text += cell.fg == cell.bg ? ' ' : static_cast<char>(cell.ch);
  }
  return text;
}

// Row 19 cell by cell, the arrow at the foot of the list, the 13 rows of the page and the
// highlight.
void expectListScreen(const CellGrid& g, const ListScreen& e, const std::string& when) {
  SCOPED_TRACE(when);
  const int count = static_cast<int>(e.list.size());
  char countText[16];
  std::snprintf(countText, sizeof countText, "%3d odh.", count);
  const std::string frame(1, static_cast<char>(CHAR_DOUBLE_VERTICAL));
  EXPECT_EQ(visibleRow(g, 19),
            frame + e.indicator + "Zkratka = 'KRA'  Datum: 2024 03 15 " + countText + std::string(29, ' ') + frame);
  for (int c = 2; c <= 50; ++c) {
    if (c == 42) continue;  // the blank between the date and the count
    EXPECT_EQ(g.at(19, c).fg, LIGHT_GREY) << "column " << c;
    EXPECT_EQ(g.at(19, c).bg, MAIN_COLOR) << "column " << c;
  }
  const bool moreBelow = count > ROWS_PER_PAGE * (e.page + 1);
  EXPECT_EQ(g.at(17, 38).ch, moreBelow ? CHAR_ARROW_DOWN : CHAR_DOUBLE_VERTICAL);
  for (int r = 5; r <= 17; ++r) {
    const size_t i = static_cast<size_t>(ROWS_PER_PAGE * e.page + r - 5);
    EXPECT_EQ(g.text(r, 3, 34), i < e.list.size() ? listLineOf(e.list[i]) : std::string(34, ' ')) << "row " << r;
    const bool highlighted = g.at(r, 4).fg == BLUE && g.at(r, 4).bg == LIGHT_GREY;
    EXPECT_EQ(highlighted, r == e.cursorRow) << "row " << r;
  }
}

// 130 observations by night, a CCD one among them: the indicator and the status line after
// every store, through all ten pages and back, and deletions and a header correction on
// the last page.
TEST_F(EntrySessionTest, TenPagesOfOneNightTypedPagedThroughAndDeletedOnTheLastPage) {
  Keys k = ENTRY_FROM_MENU + keys({"n"}) + nightHeader("kra", "2024 03 15");
  std::vector<std::pair<size_t, ListScreen>> checks;
  std::vector<int> list;
  for (int n = 1; n <= 130; ++n) {
    if (n == CCD_ONE) {
      // Enter on the empty estimate, the time, CCD, its notice, and Esc in the menu stores it.
      k = k + keys({"ss cyg", "Enter", "Enter", utOf(n), "Enter", "c", "y", "Esc"});
    } else {
      k = k + observation("ss cyg", {n == BRIGHTER_ONE ? "b2v2c" : "a3v5b"}, utOf(n));
    }
    list.push_back(n);
    checks.push_back({k.size(), {list, (n - 1) / ROWS_PER_PAGE, 0, ""}});
  }
  // Hand-checked indicators after some of the stores; the rest follow the same rule.
  const std::map<int, const char*> stored = {{1, " 1/1  "},  {12, " 1/1  "},  {13, " 1/2  "},  {14, " 2/2  "},
                                             {26, " 2/3  "}, {116, " 9/9  "}, {117, " 9/10 "}, {118, "10/10 "},
                                             {129, "10/10 "}, {130, "10/11 "}};
  std::vector<std::string> indicators;
  for (int n = 1; n <= 130; ++n) {
    const std::string page = std::to_string((n - 1) / ROWS_PER_PAGE + 1) + "/" + std::to_string(n / ROWS_PER_PAGE + 1);
    std::string text = (page.size() < 5 ? " " : "") + page;
    text.resize(6, ' ');
    indicators.push_back(stored.count(n) ? stored.at(n) : text);
    EXPECT_EQ(indicators.back(), text) << n;
  }
  for (size_t i = 0; i < checks.size(); ++i) checks[i].second.indicator = indicators[i].c_str();

  // Command mode on the last page, then Home and each page down to the tenth and back.
  const char* const pageOf11[] = {" 1/11 ", " 2/11 ", " 3/11 ", " 4/11 ", " 5/11 ", " 6/11 ",
                                  " 7/11 ", " 8/11 ", " 9/11 ", "10/11 "};
  k = k + keys({"Esc"});
  checks.push_back({k.size(), {list, 9, 5, "10/11 "}});
  k = k + keys({"Home"});
  checks.push_back({k.size(), {list, 0, 5, " 1/11 "}});
  for (int p = 1; p <= 9; ++p) {
    k = k + keys({"PgDn"});
    checks.push_back({k.size(), {list, p, 5, pageOf11[p]}});
  }
  k = k + keys({"PgDn"});  // no page further
  checks.push_back({k.size(), {list, 9, 5, "10/11 "}});
  for (int p = 8; p >= 0; --p) {
    k = k + keys({"PgUp"});
    checks.push_back({k.size(), {list, p, 5, pageOf11[p]}});
  }
  // End: the 130th on row 17 of the tenth page; deleted, the cursor goes up to the 129th.
  k = k + keys({"End"});
  checks.push_back({k.size(), {list, 9, 17, "10/11 "}});
  k = k + keys({"Del", "a", "Enter"});
  list.pop_back();
  checks.push_back({k.size(), {list, 9, 16, "10/10 "}});
  // The first of the last page deleted: the rest move up, the cursor stays on row 5.
  k = k + Keys(11, Key::UP) + keys({"Del", "a", "Enter"});
  list.erase(list.begin() + 117);
  checks.push_back({k.size(), {list, 9, 5, "10/10 "}});
  // Its header corrected to the next night, the question answered N: the old night stays in force.
  k = k + keys({"r", "Enter"}) + backspaces(10) + keys({"2024 03 16", "Enter", "a", "Enter", "n", "Enter"});
  checks.push_back({k.size(), {list, 9, 5, "10/10 "}});
  k = k + keys({"Esc", "noc.dat", "Enter"}) + AFTER_EXPORT + keys({"Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);

  for (const auto& [index, screen] : checks) expectListScreen(at(index), screen, "at key " + std::to_string(index));

  // The file: 128 lines; the CCD one without a brightness, the corrected one on the next night.
  const std::string file = bench.programFile("noc.dat");
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  ASSERT_EQ(lines.size(), 128u);
  EXPECT_EQ(lines[CCD_ONE - 1].substr(21, 12), std::string(12, ' ')) << lines[CCD_ONE - 1];
  EXPECT_EQ(lines[CCD_ONE - 1].substr(33, 11), " 2024-03-15");
  EXPECT_EQ(lines[CCD_ONE - 1].substr(54), "KRA");
  EXPECT_EQ(lines[117].substr(33, 11), " 2024-03-16") << "the 119th, corrected";
  EXPECT_EQ(lines[116].substr(33, 11), " 2024-03-15");
}

}  // namespace
}  // namespace zorlog
