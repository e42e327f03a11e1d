// Whole sessions of zorlog on the scripted console with the extended formats: Argelander
// comparisons, negative estimates, CCD and own-format observations typed, corrected,
// moved to another night or star and exported, the file compared byte for byte with the
// lines the group's format gives for them.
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

std::string sessionCatalogue() {
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}}),
      catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}}),
  });
}

Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }

// The menu's item 1 and, at the end, its item 3.
const Keys ENTRY_FROM_MENU = keys({"Enter"});
const Keys END_FROM_MENU = keys({"Up", "Enter"});
// The key that closes the message of a refused estimate, and the export's box.
const Keys AFTER_MESSAGE = keys({"x"});

// An observation whose first estimate text is left empty: its first field, Enter on the
// empty estimate, its time; the extended menu follows.
Keys extended(const std::string& first, const std::string& time) { return keys({first, "Enter", "Enter", time, "Enter"}); }
// Argelander comparisons, each ended with Enter, then Enter on the empty next field (none
// after the fifth).
Keys argelander(const std::vector<std::string>& comparisons) {
  Keys k = keys({"a"});
  for (const std::string& c : comparisons) k = k + keys({c, "Enter"});
  if (comparisons.size() < 5) k = k + keys({"Enter"});
  return k;
}

struct ExtendedSessionTest : ::testing::Test {
  Bench bench;
  RunResult result;

  void SetUp() override { bench.installProgram(sessionCatalogue()); }
  void run(const Keys& k) {
    bench.console.addKeys(k);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    result = program.run();
  }
  const CellGrid& at(size_t i) const { return bench.console.screenAtKey(i); }
};

TEST_F(ExtendedSessionTest, ANightOfEveryFormatTypedCorrectedAndExported) {
  Keys k = ENTRY_FROM_MENU + keys({"n", "kra", "Enter", "2000 10 15", "Enter", "a", "Enter"});
  // 1. Two Argelander comparisons.
  k = k + extended("ss cyg", "2100") + argelander({"a3v", "v5b"});
  // 2. Five, the fourth refused first (SS Cyg has no ZF).
  k = k + extended("ss cyg", "2110") + keys({"a", "a3v", "Enter", "v5b", "Enter", "v13c", "Enter", "v2zf", "Enter"});
  const size_t fourthRefused = k.size() - 1;
  k = k + AFTER_MESSAGE + keys({"b0v", "Enter", "v8c", "Enter"});
  // 3. Negative estimates: ABC, ZF and 0 refused, then B.
  k = k + extended("ss cyg", "2120") + keys({"m", "abc", "Enter"});
  const size_t abcRefused = k.size() - 1;
  k = k + AFTER_MESSAGE + keys({"zf", "Enter"}) + AFTER_MESSAGE + backspaces(2) + keys({"0", "Enter"}) +
      AFTER_MESSAGE + backspaces(1) + keys({"b", "Enter"});
  // 4. and 5. Negative estimates by magnitude: 9.5, and 95 in tenths.
  k = k + extended("ss cyg", "2130") + keys({"m", "9.5", "Enter"});
  k = k + extended("ss cyg", "2140") + keys({"m", "95", "Enter"});
  // 6. CCD: its notice, a key, and Esc in the menu stores it.
  k = k + extended("ss cyg", "2150") + keys({"c"});
  const size_t ccdNotice = k.size();
  k = k + keys({"y", "Esc"});
  // 7. Own format, the brightness typed with a comma.
  k = k + extended("ss cyg", "2200") + keys({"v", "Jasnejsi nez A, slabsi nez B", "Enter", "8,7", "Enter"});
  // 8. Own format in tenths.
  k = k + extended("r crb", "2210") + keys({"v", "slabe", "Enter", "95", "Enter"});
  k = k + keys({"Esc"});
  const size_t typed = k.size();

  // Corrections, from the top of the list (command mode arrives on row 5).
  // The five comparisons: the fourth changed into one SS Cyg lacks, refused, asked again
  // with its stored text, then changed to C1V.
  const Keys toComparisons = keys({"Down", "o", "Enter", "Enter", "a", "Enter", "Enter", "Enter"});
  k = k + toComparisons + backspaces(3) + keys({"zf1v", "Enter"});
  const size_t storedFourthRefused = k.size() - 1;
  k = k + AFTER_MESSAGE;
  const size_t askedAgain = k.size();
  k = k + backspaces(3) + keys({"c1v", "Enter", "Enter"});
  // The negative estimate B becomes C and moves to 22:25.
  k = k + keys({"Down", "o", "Enter"}) + backspaces(4) + keys({"2225", "Enter", "m"}) + backspaces(1) +
      keys({"c", "Enter"});
  // The CCD observation at a new time: Esc in the menu stores it again.
  k = k + keys({"Down", "Down", "Down", "o", "Enter"}) + backspaces(4) + keys({"2155", "Enter", "Esc"});
  // The own format: Enter on both fields keeps text and magnitude.
  k = k + keys({"Down", "o", "Enter", "Enter", "v", "Enter", "Enter"});
  // The first Argelander observation moved to the next night; the question answered N.
  k = k + keys({"Home", "r", "Enter"}) + backspaces(10) + keys({"2000 10 16", "Enter", "a", "Enter", "n", "Enter"});
  const size_t corrected = k.size();
  k = k + keys({"v", "Enter"}) + AFTER_MESSAGE + keys({"Esc", "Enter", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);
  EXPECT_EQ(result.status, 0);

  EXPECT_EQ(at(fourthRefused + 1).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(abcRefused + 1).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(ccdNotice).text(11, 42, 33), "Format CCD pozorovani nebyl dosud");
  EXPECT_EQ(at(storedFourthRefused + 1).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(askedAgain).text(11, 65, 4), "B0V_") << "asked again with its stored text";

  const CellGrid& list = at(typed);
  EXPECT_EQ(list.text(5, 3, 34), " SS Cyg      21  0  8.80  A3V     ");
  EXPECT_EQ(list.text(7, 3, 34), " SS Cyg      21 20< 9.30  B       ") << "'<' in column 21";
  EXPECT_EQ(list.text(9, 3, 34), " SS Cyg      21 40< 9.50  95      ");
  EXPECT_EQ(list.text(10, 3, 34), " SS Cyg      21 50                ") << "CCD: no brightness, not 9.50 again";
  EXPECT_EQ(list.text(11, 3, 34), " SS Cyg      22  0  8.70  Jasnejsi");
  EXPECT_EQ(list.text(12, 3, 34), " R CrB       22 10  9.50  slabe   ");

  EXPECT_EQ(at(corrected).text(19, 8, 34), "Zkratka = 'KRA'  Datum: 2000 10 15") << "N: the old night in force";
  // A3V, V5B, V13C, C1V, V8C with A 8.5, B 9.3, C 10.1: the pairs give 0.1, 0.1, 0.8,
  // 1.6/11, 0.1, -0.8/6, 0.8/3 and three of equal magnitudes, so the step value is 0.13788
  // and the comparisons 8.914, 8.611, 8.308, 10.238 and 8.997 average 9.01. The negative
  // 95 and the own 95 are in tenths.
  EXPECT_EQ(bench.programFile("odKRA.dat"),
            "SS Cyg    2451834.375   8.80      2000-10-16.875      KRA       A3V, V5B\r\n"
            "SS Cyg    2451833.382   9.01      2000-10-15.882      KRA       A3V, V5B, V13C, C1V, V8C\r\n"
            "SS Cyg    2451833.434   <10.10    2000-10-15.934      KRA       C\r\n"
            "SS Cyg    2451833.396   <9.50     2000-10-15.896      KRA       9.5\r\n"
            "SS Cyg    2451833.403   <9.50     2000-10-15.903      KRA       95\r\n"
            "SS Cyg    2451833.413             2000-10-15.913      KRA\r\n"
            "SS Cyg    2451833.417   8.70      2000-10-15.917      KRA       Jasnejsi nez A, slabsi nez B\r\n"
            "R CrB     2451833.424   9.50      2000-10-15.924      KRA       slabe\r\n");
}

TEST_F(ExtendedSessionTest, ByStarTheExtendedKindsAreCheckedAgainstTheNewStar) {
  Keys k = ENTRY_FROM_MENU + keys({"h", "kra", "Enter", "ss cyg", "Enter", "a", "Enter"});
  k = k + extended("2000 10 15", "2100") + argelander({"a3v", "v5b"});
  k = k + extended("2000 10 15", "2110") + argelander({"a3v", "v5c"});
  k = k + extended("2000 10 15", "2120") + keys({"m", "c", "Enter"});
  k = k + extended("2000 10 15", "2130") + keys({"m", "b", "Enter"});
  k = k + extended("2000 10 15", "2140") + keys({"v", "vlastni", "Enter", "12.3", "Enter"});
  k = k + keys({"Esc"});
  // Each observation to R CrB (A 5.8, B 6.4, no C), each question answered A; a refused
  // one puts SS Cyg back, so the next R retypes R CrB.
  const Keys toRCrB = keys({"r", "Enter"}) + backspaces(12) + keys({"r crb", "Enter", "a", "Enter"});
  k = k + toRCrB + keys({"a", "Enter"});                  // A3V, V5B: resolved anew
  k = k + keys({"Down"}) + toRCrB;                        // V5C: refused
  const size_t argelanderRefused = k.size();
  k = k + AFTER_MESSAGE + keys({"Down", "Down"}) + toRCrB;  // C: refused
  const size_t negativeRefused = k.size();
  k = k + AFTER_MESSAGE + keys({"Down", "Down", "Down"}) + toRCrB + keys({"a", "Enter"});  // B: resolved anew
  k = k + keys({"Down", "Down", "Down", "Down"}) + toRCrB + keys({"a", "Enter"});  // own format: kept
  k = k + keys({"v", "Enter"}) + AFTER_MESSAGE + keys({"Esc", "Enter", "Esc"}) + END_FROM_MENU;
  run(k);
  EXPECT_FALSE(result.keysExhausted);

  EXPECT_EQ(at(argelanderRefused).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(negativeRefused).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(argelanderRefused + 1).text(19, 25, 17), "Hvezda: R CrB    ")
      << "the header in force before that R";
  // A3V, V5B with R CrB's A 5.8, B 6.4: step value 0.6 / 8, both comparisons 6.025.
  // A3V, V5C stay with SS Cyg: 8.5 + 3 x 0.2 and 10.1 - 5 x 0.2.
  EXPECT_EQ(bench.programFile("odKRA.dat"),
            "R CrB     2451833.375   6.03      2000-10-15.875      KRA       A3V, V5B\r\n"
            "SS Cyg    2451833.382   9.10      2000-10-15.882      KRA       A3V, V5C\r\n"
            "SS Cyg    2451833.389   <10.10    2000-10-15.889      KRA       C\r\n"
            "R CrB     2451833.396   <6.40     2000-10-15.896      KRA       B\r\n"
            "R CrB     2451833.403   12.30     2000-10-15.903      KRA       vlastni\r\n");
}

}  // namespace
}  // namespace zorlog
