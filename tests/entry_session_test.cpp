// Whole sessions of zorlog on the scripted console, from the main menu to the exported
// file: nights and stars typed, corrected, deleted and paged through, and the export
// compared byte for byte with the lines the group's format gives for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "shell/zorlog_program.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

using Keys = std::vector<std::string>;

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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

}  // namespace
}  // namespace zorlog
