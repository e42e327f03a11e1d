// The comparison-star editor on the scripted console: keys in, the screen and prom.vlr out,
// prom.vlr compared byte for byte before and after.
#include "catalogue/screens/comparison_star_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/screens/catalogue_loader.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/program_exit.h"
#include "platform/keys.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

const char NUM = '\xad';

// Marked for letters; marked for numbers, with the neighbours of O and of ZA and the last
// entry AE; one entry (C) without a mark.
const std::string R_CRB = catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}, {"C", "7.1", '!'}});
const std::string SS_CYG = catalogueRecord("SS Cyg", {{"A", "8.5", NUM},
                                                      {"N", "10.1", NUM},
                                                      {"P", "10.6", NUM},
                                                      {"Z", "11.0", NUM},
                                                      {"ZA", "11.5", NUM},
                                                      {"AE", "12.5", NUM}});
const std::string CH_CYG = catalogueRecord("CH Cyg", {{"A", "5.9", '!'}, {"C", "7.4", ' '}, {"D", "8.2", '!'}});
const std::string CATALOGUE = catalogueFileText({R_CRB, SS_CYG, CH_CYG});

const std::string SAVED = "Srovnavacky ulozeny. Restartuj program, aby mohly byt pouzity. Zmackni neco.";
const std::string NEW_SAVED = "Srovnavacky ulozeny. Restartuj program, aby mohli byt pouzity. Zmackni neco.";

// Keys by name as keys() takes them; "Name*n" is that key n times.
Keys script(std::initializer_list<std::string> names) {
  Keys out;
  for (const std::string& name : names) {
    const size_t star = name.rfind('*');
    const int times = star == std::string::npos || star == 0 ? 1 : std::stoi(name.substr(star + 1));
    const std::string key = times == 1 && star == std::string::npos ? name : name.substr(0, star);
    for (int i = 0; i < times; ++i) {
      for (const Key& k : keys({key})) out.push_back(k);
    }
  }
  return out;
}

// The colour a cell shows: a full block shows its foreground.
int shown(const Cell& c) { return c.ch == CHAR_FULL_BLOCK ? c.fg : c.bg; }

// A session with the catalogue of the tests on disk and loaded, as the menu leaves it.
struct EditorBench {
  ScreenSession bench;
  Session& s = bench.s;

  EditorBench() { install(CATALOGUE); }
  // prom.vlr and the help file in the start folder, the catalogue loaded from it.
  void install(const std::string& catalogue) {
    bench.disk.addFile(BENCH_START + "/prom.vlr", catalogue);
    bench.disk.addFile(BENCH_START + "/zorlog.hlp", Bench::distributionFile("zorlog.hlp"));
    std::unique_ptr<InputFile> file = bench.files.openForReading("prom.vlr");
    ASSERT_NE(file, nullptr);
    loadStarCatalogue(s, bench.star.catalogue, *file);
    bench.clearToBlue();
  }
  // One visit of the editor that must end with the given keys.
  void edit(const Keys& k) {
    const size_t first = bench.console.keysRead();
    bench.console.addKeys(k);
    runComparisonStarEditor(s, bench.star);
    EXPECT_EQ(bench.console.keysRead() - first, k.size()) << "the editor returned before its last key";
    EXPECT_EQ(s.state.shell.helpScreen, HelpScreen::NONE);
  }
  std::string prom() const { return bench.disk.file(BENCH_START + "/prom.vlr").value_or("<missing>"); }
  // The screen as the last key of the script found it.
  const CellGrid& atLastKey() const { return bench.console.screenAtKey(bench.console.keysRead() - 1); }
  const CellGrid& atKey(size_t i) const { return bench.console.screenAtKey(i); }
  // The screen as the program left it, shown or not.
  std::string screenRow(int r) const { return bench.ui.grid().rowText(r); }
};

struct EditorTest : ::testing::Test, EditorBench {};

TEST_F(EditorTest, DrawsItsScreenAndAsksForTheName) {
  edit(script({"Esc"}));
  const CellGrid& g = atKey(0);
  EXPECT_EQ(g.text(1, 25, 32), "Zadani novych srovnavacich hvezd");
  EXPECT_EQ(g.at(1, 1), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(g.at(24, 80), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(g.at(3, 3), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(g.at(20, 75), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(shown(g.at(12, 40)), ALERT_COLOR);
  EXPECT_EQ(g.at(21, 2).ch, CHAR_SINGLE_HORIZONTAL);
  EXPECT_EQ(g.text(22, 3, 20), "ENTER - Potvrzeni   ");
  EXPECT_EQ(g.at(22, 23).ch, CHAR_ARROW_UP);
  EXPECT_EQ(g.text(22, 24, 47), " - O radek vyse   Esc - Konec + moznost ulozeni");
  EXPECT_EQ(g.text(23, 3, 35), "F1 - MiniHelp   F10 - KONEC (Nouze)");
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(g.at(25, col), (Cell{' ', BLACK, LIGHT_GREY})) << col;

  EXPECT_EQ(g.text(4, 5, 22), "Jmeno promenne hvezdy:");
  EXPECT_EQ(g.at(4, 5), (Cell{'J', LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(g.text(6, 5, 68), "Jmeno hvezdy zadejte tak, jak se pisou - velkymi a malymi pismeny!!!");
  EXPECT_EQ(g.text(7, 5, 51), "Napr. 'R CrB' - NE 'r crb'   'AG Dra' - NE 'ag dra'");
  EXPECT_EQ(g.at(7, 5), (Cell{'N', WHITE, ALERT_COLOR}));
  EXPECT_EQ(shown(g.at(4, 30)), MAIN_COLOR);
  EXPECT_EQ(shown(g.at(4, 41)), MAIN_COLOR);
  EXPECT_EQ(shown(g.at(4, 42)), ALERT_COLOR);
  EXPECT_EQ(g.at(4, 31).ch, '_');
  EXPECT_EQ(prom(), CATALOGUE);
}

TEST_F(EditorTest, AnEmptyNameIsAskedAgainAndEscLeaves) {
  bench.ui.enableHelpKey(false);
  edit(script({"Enter", "   ", "Enter", "Esc"}));
  EXPECT_EQ(atLastKey().text(6, 5, 12), "Jmeno hvezdy") << "still the name field";
  EXPECT_EQ(atLastKey().at(4, 31).ch, '_');
  EXPECT_EQ(prom(), CATALOGUE);
  // The help key is off again: F1 in the menu does nothing.
  bench.console.addKeys(script({"F1"}));
  EXPECT_EQ(bench.ui.waitForKey(), Key::F1);
}

TEST_F(EditorTest, AnExistingStarShowsItsMagnitudesInTheGrid) {
  edit(script({"ss cyg", "Enter", "Esc", "a", "n"}));
  const CellGrid& g = atKey(7);  // the first magnitude field waits
  for (int col = 5; col <= 73; ++col) {
    ASSERT_EQ(shown(g.at(7, col)), ALERT_COLOR) << "the hints are gone, column " << col;
    ASSERT_NE(g.at(7, col).ch, 'N');
  }
  struct Label {
    int row, col;
    std::string text, magnitude;
  };
  const Label labels[] = {{6, 10, "A:", "8.5"},  {8, 10, "B:", ""},    {18, 21, "N:", "10.1"},
                          {8, 32, "P:", "10.6"}, {14, 43, "Z:", "11.0"}, {16, 42, "ZA:", "11.5"},
                          {6, 53, "ZC:", ""},    {6, 64, "AE:", "12.5"}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(g.text(l.row, l.col, static_cast<int>(l.text.size())), l.text);
    EXPECT_EQ(g.at(l.row, l.col), (Cell{static_cast<unsigned char>(l.text[0]), LIGHT_GREY, ALERT_COLOR}));
    const int c = l.text.size() == 2 ? l.col : l.col + 1;  // the grid column
    EXPECT_EQ(shown(g.at(l.row, c + 2)), MAIN_COLOR);
    EXPECT_EQ(shown(g.at(l.row, c + 8)), MAIN_COLOR);
    EXPECT_EQ(shown(g.at(l.row, c + 9)), ALERT_COLOR);
    if (!l.magnitude.empty() && l.text != "A:") {
      EXPECT_EQ(g.text(l.row, c + 3, static_cast<int>(l.magnitude.size())), l.magnitude);
      EXPECT_EQ(g.at(l.row, c + 3).fg, LIGHT_GREY);
    }
  }
  // O and V have no field.
  EXPECT_EQ(shown(g.at(6, 32)), ALERT_COLOR);
  EXPECT_EQ(shown(g.at(6, 34)), ALERT_COLOR);
  EXPECT_EQ(shown(g.at(6, 43)), ALERT_COLOR);
  EXPECT_EQ(shown(g.at(6, 45)), ALERT_COLOR);
  // The first field holds its magnitude, the cursor mark right after its last character:
  // no blanks to take back before typing.
  EXPECT_EQ(g.text(6, 13, 5), "8.5_ ");
  EXPECT_EQ(g.at(6, 16), (Cell{'_', LIGHT_GREY + BLINK, MAIN_COLOR}));
  EXPECT_EQ(prom(), CATALOGUE);
}

TEST_F(EditorTest, ANameTypedInOtherLettersRewritesTheLineAsTheCatalogueSpellsIt) {
  edit(script({"r crb", "Enter", "Backspace*5", "5.9", "Enter", "Esc", "a", "a", "p", "x"}));
  EXPECT_EQ(prom(), catalogueFileText({"R CrB       A 5.9  !  B 6.4  !  C 7.1  !", SS_CYG, CH_CYG}));
  const CellGrid& g = atLastKey();
  EXPECT_EQ(g.text(25, 2, static_cast<int>(SAVED.size())), SAVED);
  EXPECT_EQ(g.at(25, 2), (Cell{'S', BLUE, LIGHT_GREY}));
  EXPECT_EQ(bench.disk.files(), (std::vector<std::string>{"/start/prom.vlr", "/start/zorlog.hlp"}))
      << "the scratch file is gone";
  EXPECT_EQ(bench.console.bells(), 0);
}

TEST_F(EditorTest, OtherLinesKeepTheirOrderAndContent) {
  // A catalogue of plain lines keeps every byte but those of the edited line.
  install(generatedCatalogueText(40));
  edit(script({"STAR0021", "Enter", "Backspace*5", "6.0", "Enter", "Esc", "a", "a", "p", "x"}));
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back(generatedRecord(i));
  lines[20] = catalogueRecord("STAR0021", {{"A", "6.0", '!'}, {"B", "8.1", '!'}, {"C", "9.1", '!'}, {"ZA", "10.1", '!'}});
  EXPECT_EQ(prom(), catalogueFileText(lines));
}

TEST_F(EditorTest, TheChosenMarkGoesOnEveryMarkedEntryAndAnEntryWithoutOneIsRefused) {
  edit(script({"CH Cyg", "Enter",
               "Enter", "Enter",                     // A unchanged, B empty
               "Backspace*5", "7.5", "Enter", "x",   // C has no mark: refused
               "Up", "Backspace*5", "7.40", "Enter",  // the same value may be typed
               "Esc", "a", "a", "c", "x"}));
  EXPECT_EQ(prom(), catalogueFileText({R_CRB, SS_CYG, std::string("CH Cyg      A 5.9  ") + NUM + "  C 7.40    D 8.2  " + NUM}));
  EXPECT_EQ(bench.console.bells(), 1);
  const CellGrid& refused = atKey(18);  // the key that ends the message
  EXPECT_EQ(refused.text(25, 2, 48), "Tuto srovnavacku nelze editovat!!! Zmackni neco.");
  EXPECT_EQ(refused.at(25, 2), (Cell{'T', BLUE, LIGHT_GREY}));
  EXPECT_EQ(refused.text(10, 13, 6), "7.4   ") << "the old value is shown again";
  EXPECT_EQ(atKey(19).text(25, 2, 48), std::string(48, ' ')) << "the message is gone";
  EXPECT_EQ(atKey(19).text(12, 13, 4), "8.2_") << "on to D";
}

TEST_F(EditorTest, ALetterMarkedStarCanBeMarkedForNumbers) {
  edit(script({"R CrB", "Enter", "Enter", "Backspace*5", "6.5", "Enter", "Esc", "A", "A", "C", "x"}));
  EXPECT_EQ(prom(), catalogueFileText({std::string("R CrB       A 5.8  ") + NUM + "  B 6.5  " + NUM + "  C 7.1  " + NUM,
                                       SS_CYG, CH_CYG}));
}

TEST_F(EditorTest, AValueOfZeroNeverRemovesAComparisonStar) {
  edit(script({"R CrB", "Enter", "Backspace*5", "Enter", "Backspace*5", "0", "Enter", "Esc", "a", "a", "p", "x"}));
  EXPECT_EQ(prom(), CATALOGUE);
}

TEST_F(EditorTest, CursorUpGoesToThePreviousShownFieldAndStaysOnA) {
  edit(script({"SS Cyg", "Enter",
               "Up", "Backspace*5", "8.6", "Enter",  // on A the arrow stays on A
               "Enter*12",                           // B .. M
               "Enter",                              // N, then P
               "Up",                                 // from P to N
               "Backspace*5", "10.2", "Enter",       // N again, then P
               "Enter*9",                            // P .. Y, then Z
               "Enter",                              // Z, then ZA
               "Backspace*5", "11.6", "Enter",       // ZA
               "Esc", "a", "a", "c", "x"}));
  EXPECT_EQ(prom(), catalogueFileText({R_CRB,
                                       catalogueRecord("SS Cyg", {{"A", "8.6", NUM},
                                                                  {"N", "10.2", NUM},
                                                                  {"P", "10.6", NUM},
                                                                  {"Z", "11.0", NUM},
                                                                  {"ZA", "11.6", NUM},
                                                                  {"AE", "12.5", NUM}}),
                                       CH_CYG}));
}

TEST_F(EditorTest, TheLastFieldEndsTheEditingAndNoGoesOnThere) {
  // Enter in AE, the last field, ends the editing; "n" brings AE back.
  Keys k = script({"SS Cyg", "Enter", "Enter*34", "n", "Backspace*5", "12.6", "Enter", "a", "a", "c", "x"});
  edit(k);
  EXPECT_EQ(prom(), catalogueFileText({R_CRB,
                                       catalogueRecord("SS Cyg", {{"A", "8.5", NUM},
                                                                  {"N", "10.1", NUM},
                                                                  {"P", "10.6", NUM},
                                                                  {"Z", "11.0", NUM},
                                                                  {"ZA", "11.5", NUM},
                                                                  {"AE", "12.6", NUM}}),
                                       CH_CYG}));
}

TEST_F(EditorTest, NoAtTheFirstQuestionGoesBackToTheFieldOfTheEsc) {
  edit(script({"R CrB", "Enter", "Backspace*5", "5.7", "Enter",  // A
               "Backspace*5", "6", "Esc",                         // B: typed, then Esc
               "N",                                               // back to B
               "Backspace*5", "6.3", "Enter", "Esc", "a", "a", "p", "x"}));
  EXPECT_EQ(prom(), catalogueFileText({"R CrB       A 5.7  !  B 6.3  !  C 7.1  !", SS_CYG, CH_CYG}));
  const CellGrid& back = atKey(23);  // the first key back in B
  EXPECT_EQ(back.text(6, 13, 5), "5.7  ") << "the typed A is still there";
  EXPECT_EQ(back.text(8, 13, 5), "6.4_ ") << "B starts again from its value";
  EXPECT_EQ(back.text(25, 1, 80), std::string(80, ' '));
}

TEST_F(EditorTest, TheQuestionsTakeEitherCaseAndRepeatOnOtherKeys) {
  // Other keys repeat the first two questions silently, the third with a beep; "n" at the
  // second leaves without saving.
  edit(script({"R CrB", "Enter", "Backspace*5", "5.5", "Esc", "x", "Enter", "A", "?", "N"}));
  EXPECT_EQ(prom(), CATALOGUE);
  EXPECT_EQ(bench.console.bells(), 0);
  const size_t firstQuestion = 15;
  EXPECT_EQ(atKey(firstQuestion).text(25, 2, 23), "Zrusit editaci (A/N)?: ");
  EXPECT_EQ(atKey(firstQuestion).at(25, 2), (Cell{'Z', BLUE, LIGHT_GREY}));
  EXPECT_EQ(atKey(firstQuestion).at(25, 25), (Cell{'_', BLACK + BLINK, LIGHT_GREY}));
  EXPECT_EQ(atKey(firstQuestion).at(6, 16).ch, ' ') << "a blank over the cursor mark of the field";
  EXPECT_EQ(atKey(firstQuestion + 2).text(25, 2, 23), "Zrusit editaci (A/N)?: ");
  EXPECT_EQ(atKey(firstQuestion + 3).text(25, 2, 23), "Ulozit zmeny (A/N)?: _ ");
  EXPECT_EQ(atKey(firstQuestion + 4).text(25, 2, 21), "Ulozit zmeny (A/N)?: ");

  edit(script({"R CrB", "Enter", "Esc", "a", "a", "x", "Up", "P", "x"}));
  EXPECT_EQ(bench.console.bells(), 2);
  const CellGrid& again = bench.console.screenAtKey(bench.console.keysRead() - 3);
  EXPECT_EQ(again.text(25, 2, 44), "Identifikace ciselne nebo s pismeny (C/P): _") << "asked again";
  EXPECT_EQ(prom(), CATALOGUE) << "saved unchanged";
}

TEST_F(EditorTest, ANewStarIsAppendedWithItsNameAsTyped) {
  edit(script({"NSV 1234", "Enter", "9,5", "Enter", "10.1", "Enter", "Esc", "a", "a", "p", "x"}));
  EXPECT_EQ(prom(), CATALOGUE + "NSV 1234    A 9.5  !  B 10.1 !\r\n");
  EXPECT_EQ(atLastKey().text(25, 2, static_cast<int>(NEW_SAVED.size())), NEW_SAVED);
  // The grid is empty, its fields drawn as editing reaches them.
  const CellGrid& g = atKey(9);  // the first key in A
  EXPECT_EQ(g.text(6, 10, 2), "A:");
  EXPECT_EQ(g.at(6, 13), (Cell{'_', LIGHT_GREY + BLINK, MAIN_COLOR}));
  EXPECT_NE(g.text(8, 10, 2), "B:");
}

TEST_F(EditorTest, ANewStarWithoutMagnitudesIsItsNameAlone) {
  const std::string noLineEnd = CATALOGUE.substr(0, CATALOGUE.size() - 2);
  install(noLineEnd);
  edit(script({"Mira", "Enter", "Esc", "a", "a", "c", "x"}));
  EXPECT_EQ(prom(), CATALOGUE + "Mira\r\n") << "the last line is ended first";
}

TEST_F(EditorTest, ANewStarKeepsTheEntriesBeforeTheFieldOfTheEsc) {
  // "n" goes back to the field of the Esc, emptied by it; the entries typed before stay.
  edit(script({"U Gem", "Enter", "5.1", "Enter", "6.2", "Enter", "7", "Esc", "n", "7.3", "Enter",
               "8.4", "Enter", "Up", "Up", "Esc", "a", "a", "P", "x"}));
  // The second Esc came in C: what stood in C and after it is not saved.
  EXPECT_EQ(prom(), CATALOGUE + "U Gem       A 5.1  !  B 6.2  !\r\n");
}

TEST_F(EditorTest, ANewStarRunsToAD) {
  // Every field from A to AD, with O and V passed over; Enter in AD ends the editing.
  Keys k = script({"T Lep", "Enter"});
  std::vector<FixtureComparison> expected;
  for (int e = 1; e <= 35; ++e) {
    if (e == 15 || e == 22) continue;
    const std::string magnitude = std::to_string(e / 10) + "." + std::to_string(e % 10);
    for (const Key& key : keys({magnitude, "Enter"})) k.push_back(key);
    expected.push_back({identifierOfSlot(e), magnitude, '!'});
  }
  for (const Key& key : script({"a", "a", "p", "x"})) k.push_back(key);
  edit(k);
  EXPECT_EQ(prom(), CATALOGUE + catalogueRecord("T Lep", expected) + "\r\n");
}

TEST_F(EditorTest, AfterSavingTheStarShowsItsOldValuesUntilTheNextStart) {
  edit(script({"R CrB", "Enter", "Backspace*5", "5.9", "Enter", "Esc", "a", "a", "p", "x"}));
  const size_t second = bench.console.keysRead();
  edit(script({"R CrB", "Enter", "Esc", "a", "n"}));
  EXPECT_EQ(atKey(second + 6).text(6, 13, 3), "5.8");
  EXPECT_EQ(prom(), catalogueFileText({"R CrB       A 5.9  !  B 6.4  !  C 7.1  !", SS_CYG, CH_CYG}));
}

TEST_F(EditorTest, F1ShowsTheHelpOfTheStepAndRepaintsTheFrame) {
  const std::string help = Bench::distributionFile("zorlog.hlp");
  edit(script({"F1", "x", "R CrB", "Enter", "Backspace", "F1", "x", "4", "Enter", "Esc", "a", "n"}));
  const CellGrid& nameHelp = atKey(1);
  EXPECT_EQ(nameHelp.text(19, 35, 9), "MINI HELP");
  EXPECT_EQ(nameHelp.text(20, 4, 22), "Jmeno promenne hvezdy,") << "topic 12";
  const CellGrid& fieldHelp = atKey(10);
  EXPECT_EQ(fieldHelp.text(20, 4, 20), "Jasnost srovnavacky ") << "topic 13";
  const CellGrid& after = atKey(11);
  EXPECT_EQ(after.at(19, 3), (Cell{CHAR_DOUBLE_VERTICAL, LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(after.at(20, 3), (Cell{CHAR_DOUBLE_BOTTOM_LEFT, LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(after.at(20, 75), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(after.at(21, 2), (Cell{CHAR_SINGLE_HORIZONTAL, LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(after.text(23, 3, 35), "F1 - MiniHelp   F10 - KONEC (Nouze)");
  EXPECT_EQ(after.text(6, 13, 5), "5._  ") << "the field keeps its text";
}

TEST_F(EditorTest, F10EndsTheProgramFromAField) {
  bench.console.addKeys(script({"R CrB", "Enter", "Backspace*5", "6", "F10"}));
  EXPECT_THROW(runComparisonStarEditor(s, bench.star), ProgramExit);
  EXPECT_EQ(prom(), CATALOGUE);
}

// Saves made while the disk fails, or the program dies, at one operation of the save.
struct FailingSave {
  const char* what;
  Keys keys;
  std::string saved;   // prom.vlr after the save when nothing fails
  size_t bytesWritten;  // what the save writes
};

std::vector<FailingSave> failingSaves() {
  const std::string rewritten = catalogueFileText({"R CrB       A 5.9  !  B 6.4  !  C 7.1  !", SS_CYG, CH_CYG});
  const std::string appended = std::string("Mira        A 2.0  ") + NUM + "\r\n";
  return {{"an existing star, rewritten through prom",
           script({"R CrB", "Enter", "Backspace*5", "5.9", "Enter", "Esc", "a", "a", "p", "x"}), rewritten,
           rewritten.size()},
          {"a new star, appended", script({"Mira", "Enter", "2.0", "Enter", "Esc", "a", "a", "c", "x"}),
           CATALOGUE + appended, appended.size()}};
}

TEST(EditorSaveTest, EveryFailingOperationOfTheSaveEndsOnTheFatalScreenWithTheOldCatalogue) {
  for (const FailingSave& save : failingSaves()) {
    SCOPED_TRACE(save.what);
    int operations = 0;
    {
      EditorBench clean;
      const int before = clean.bench.disk.operationCount();
      clean.edit(save.keys);
      operations = clean.bench.disk.operationCount() - before;
      ASSERT_EQ(clean.prom(), save.saved);
    }
    ASSERT_GE(operations, 5) << "read, open, write, flush and close at least";
    for (int n = 1; n <= operations; ++n) {
      SCOPED_TRACE("operation " + std::to_string(n) + " of " + std::to_string(operations));
      EditorBench t;
      t.bench.disk.failOperation(n, DOS_DEVICE_IO_ERROR);
      t.bench.console.addKeys(save.keys);
      EXPECT_THROW(runComparisonStarEditor(t.s, t.bench.star), ProgramExit);
      EXPECT_EQ(t.screenRow(1).substr(19, 24), "N O U Z O V Y  R E Z I M");
      EXPECT_NE(t.screenRow(4).find("fatalni chyba cislo 57"), std::string::npos) << t.screenRow(4);
      EXPECT_EQ(t.prom(), CATALOGUE);
      EXPECT_EQ(t.bench.disk.file(BENCH_START + "/prom"), std::nullopt);
    }
  }
}

TEST(EditorSaveTest, AFullDiskAtAnyByteLeavesTheOldCatalogue) {
  for (const FailingSave& save : failingSaves()) {
    SCOPED_TRACE(save.what);
    const size_t bytes = save.bytesWritten;
    for (size_t room : {size_t{0}, size_t{1}, bytes / 2, bytes - 1}) {
      SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(bytes) + " bytes");
      EditorBench t;
      t.bench.disk.setDiskFullAfter(room);
      t.bench.console.addKeys(save.keys);
      EXPECT_THROW(runComparisonStarEditor(t.s, t.bench.star), ProgramExit);
      EXPECT_NE(t.screenRow(4).find("fatalni chyba cislo 61"), std::string::npos) << t.screenRow(4);
      EXPECT_EQ(t.prom(), CATALOGUE);
    }
  }
}

TEST(EditorSaveTest, AProgramKilledAtAnyOperationLeavesTheOldOrTheNewCatalogueWhole) {
  for (const FailingSave& save : failingSaves()) {
    SCOPED_TRACE(save.what);
    int operations = 0;
    {
      EditorBench clean;
      const int before = clean.bench.disk.operationCount();
      clean.edit(save.keys);
      operations = clean.bench.disk.operationCount() - before;
    }
    for (int n = 1; n <= operations; ++n) {
      SCOPED_TRACE("operation " + std::to_string(n));
      EditorBench t;
      t.bench.disk.crashAtOperation(n);
      t.bench.console.addKeys(save.keys);
      EXPECT_THROW(runComparisonStarEditor(t.s, t.bench.star), SimulatedCrash);
      const std::string after = t.prom();
      EXPECT_TRUE(after == CATALOGUE || after == save.saved) << after;
    }
  }
}

}  // namespace
}  // namespace zorlog
