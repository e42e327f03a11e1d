// Whole runs of zorlog on the scripted console: start-up, configuration, title screen,
// main menu and the ways out.
#include "shell/zorlog_program.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "shell/single_copy.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

struct ProgramTest : ::testing::Test {
  Bench bench;
  RunResult run(const Keys& keyList) {
    bench.console.addKeys(keyList);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    RunResult r = program.run();
    catalogue = program.states().star.catalogue;
    return r;
  }
  StarCatalogue catalogue;
};

std::string menuBar(const CellGrid& g, int item) { return g.text(8 + item, 28, 24); }
bool highlighted(const CellGrid& g, int item) {
  // Column 30 lies inside the bar and on the item's second letter, so its colours tell whether the
  // item is highlighted.
  const Cell& c = g.at(8 + item, 30);
  return c.fg == LIGHT_GREY && c.bg == MAIN_COLOR;
}

TEST_F(ProgramTest, TitleScreenAndMenu) {
  bench.installProgram();
  // With no keys scripted, the menu's first wait throws KeysExhausted and the run stops with the
  // menu still on the screen. Many tests here use keysExhausted in this way, as proof that the
  // program was still waiting for input.
  RunResult r = run({});
  ASSERT_TRUE(r.keysExhausted);
  const CellGrid& g = bench.console.screen();
  // the title bar in black on grey, with the clock and the dated day fraction
  EXPECT_EQ(g.text(1, 26, 20), "Z o r L o g   v 1.11");
  EXPECT_EQ(g.at(1, 26), (Cell{'Z', BLACK, LIGHT_GREY}));
  EXPECT_EQ(g.text(1, 70, 8), "21:03:44");
  // 21:03 is 21.05 hours, and 21.05 / 24 = 0.877.
  EXPECT_EQ(g.text(1, 3, 14), "2000-10-15.877");
  EXPECT_EQ(g.at(1, 80), (Cell{' ', BLACK, LIGHT_GREY}));
  // the shaded background and its bottom line
  EXPECT_EQ(g.at(3, 1), (Cell{CHAR_SHADE, LIGHT_GREY, BLACK}));
  EXPECT_NE(g.rowText(25).find("System pro zpracovani pozorovani hvezd v programu skupiny VELORA"), std::string::npos);
  // the framed menu with its title and shadow
  EXPECT_EQ(g.text(7, 34, 13), " Hlavni menu ");
  EXPECT_EQ(g.at(7, 25).ch, CHAR_DOUBLE_TOP_LEFT);
  EXPECT_EQ(g.at(17, 55).ch, CHAR_DOUBLE_BOTTOM_RIGHT);
  for (int r2 = 8; r2 <= 18; ++r2) EXPECT_EQ(g.at(r2, 23), (Cell{CHAR_FULL_BLOCK, BLACK, LIGHT_GREY}));
  // The lower shadow starts in column 23 and is 31 wide, so 53 is its last column and 54 is
  // background again.
  EXPECT_EQ(g.at(18, 53).ch, CHAR_FULL_BLOCK);
  EXPECT_EQ(g.at(18, 54).ch, CHAR_SHADE);
  EXPECT_EQ(menuBar(g, 1), " Nova pozorovani        ");
  EXPECT_TRUE(highlighted(g, 1));
  EXPECT_EQ(g.text(10, 29, 16), "Nove srovnavacky");
  EXPECT_EQ(g.at(10, 29), (Cell{'N', MAIN_COLOR, LIGHT_GREY}));
  EXPECT_EQ(g.text(11, 29, 16), "Konec programu  ");
}

TEST_F(ProgramTest, HighlightMovesAndWrapsWithTheArrows) {
  bench.installProgram();
  run(keys({"Down", "Down", "Down", "Up", "Up"}));
  const struct {
    size_t key;
    int item;
  } expected[] = {{1, 2}, {2, 3}, {3, 1}, {4, 3}, {5, 2}};  // after key 1, 2, ...
  for (const auto& e : expected) {
    // Screens are numbered by the key about to be read, from 0, so screen n shows the effect of
    // the first n keys. Five keys give screens 0 to 4; what the fifth one did is seen on the final
    // screen.
    const CellGrid& g = e.key < 5 ? bench.console.screenAtKey(e.key) : bench.console.screen();
    for (int item = 1; item <= 3; ++item) {
      EXPECT_EQ(highlighted(g, item), item == e.item) << "after key " << e.key << ", item " << item;
    }
  }
}

TEST_F(ProgramTest, OtherKeysDoNothingInTheMenu) {
  bench.installProgram();
  // F1 is among them because its handler is installed but switched off in the menu: it must open
  // no help box.
  RunResult r = run(keys({"x", "7", "Esc", "F1", "Tab", "Left", "Home"}));
  EXPECT_TRUE(r.keysExhausted);
  EXPECT_EQ(bench.console.bells(), 0);
  EXPECT_TRUE(highlighted(bench.console.screen(), 1));
  // Compares the whole screen after the first ignored key with the one after the last, so a stray
  // change outside the menu would show as well.
  EXPECT_EQ(bench.console.screen(), bench.console.screenAtKey(1));
}

TEST_F(ProgramTest, LastItemAndF10EndTheProgramOnAClearedScreen) {
  // Up from item 1 wraps to item 3, which ends the program on Enter. The second script leaves by
  // F10 with the bar on item 2. Both must give the same result.
  for (const auto& k : {keys({"Up", "Enter"}), keys({"Down", "F10"})}) {
    Bench fresh;
    fresh.installProgram();
    fresh.console.addKeys(k);
    ZorlogProgram program(fresh.console, fresh.sound, fresh.clock, fresh.disk);
    RunResult r = program.run();
    EXPECT_FALSE(r.keysExhausted);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.keepScreen);
    EXPECT_EQ(r.finalScreen.at(10, 30), (Cell{' ', LIGHT_GREY, BLACK}));
  }
}

TEST_F(ProgramTest, FirstTwoItemsReturnToAFreshMenu) {
  bench.installProgram();
  // Esc in the editor's name field leaves it, Esc on the mode choice the entry screen.
  RunResult r = run(keys({"Down", "Enter", "Esc", "Enter", "Esc"}));
  EXPECT_TRUE(r.keysExhausted);
  // Screen 3 comes after Down, Enter and Esc. The bar stood on item 2 when the editor was opened,
  // and runMainMenu sets it back to 1 each time it starts.
  EXPECT_TRUE(highlighted(bench.console.screenAtKey(3), 1)) << "back on item 1 after item 2";
  EXPECT_TRUE(highlighted(bench.console.screen(), 1));
  EXPECT_EQ(bench.console.screen().text(7, 34, 13), " Hlavni menu ");
}

TEST_F(ProgramTest, MissingConfigurationGivesItsAlertWithThreeBeeps) {
  // Nothing is installed, so the open of zorlog.cfg, the first file of start-up, already fails.
  // The x answers the alert.
  RunResult r = run(keys({"x"}));
  const CellGrid& alert = bench.console.screenAtKey(0);
  EXPECT_EQ(alert.text(11, 12, 41), "V korenovem adresari nebyl nalezen soubor");
  EXPECT_EQ(alert.text(12, 12, 32), "ZORLOG.CFG!!! Zmackni klavesu...");
  EXPECT_EQ(alert.at(10, 10), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAGENTA}));
  EXPECT_EQ(bench.console.bells(), 3) << "two from the error handler, one from the alert";
  EXPECT_FALSE(r.keysExhausted);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.finalScreen.at(11, 12), (Cell{' ', LIGHT_GREY, BLACK}));
  EXPECT_EQ(bench.disk.files(), std::vector<std::string>{}) << "nothing written";
}

TEST_F(ProgramTest, MissingCatalogueGivesItsAlert) {
  bench.installProgram();
  // zorlog.cfg stays in place, so start-up gets as far as changing the directory and fails at its
  // second file.
  bench.disk.removeFile(BENCH_PROGRAM + "/prom.vlr");
  RunResult r = run(keys({"x"}));
  EXPECT_EQ(bench.console.screenAtKey(0).text(12, 12, 31), "PROM.VLR !!! Zmackni klavesu...");
  EXPECT_EQ(bench.console.bells(), 3);
  EXPECT_EQ(r.status, 1);
}

// A program directory that cannot be entered (none there, a drive that is not ready) is no
// fault of the program: one box names the file and the directory and says what to do, and
// the run ends with status 2, nothing logged, the box left on the screen to be read after
// the end.
TEST_F(ProgramTest, AProgramDirectoryThatDoesNotExistIsNamedInABox) {
  struct Case {
    std::string cfg;
    std::string shown;  // row 10 from column 9
  };
  const std::string longPath = "C:\\" + std::string(30, 'A') + "\\" + std::string(40, 'B');
  const Case cases[] = {
      {"C:\\NOWHERE\r\n", "C:\\NOWHERE"},
      {"D:\\ZORLOG\r\n\\DATABAZE\r\n", "D:\\ZORLOG"},  // a drive that is not ready
      {longPath + "\r\n", "..." + longPath.substr(longPath.size() - 63)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfg);
    Bench b;
    b.disk.addFile(BENCH_START + "/zorlog.cfg", c.cfg);
    b.console.addKeys(keys({"x"}));
    ZorlogProgram program(b.console, b.sound, b.clock, b.disk);
    const RunResult r = program.run();
    EXPECT_FALSE(r.keysExhausted);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.keepScreen);
    const CellGrid& g = b.console.screenAtKey(0);
    EXPECT_EQ(g.text(9, 7, 58), "Adresar programu z 1. radku souboru ZORLOG.CFG neexistuje:");
    EXPECT_EQ(g.text(10, 9, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
    EXPECT_EQ(g.text(12, 7, 58), "Pripravte adresar programu znovu programem zorlog-install,");
    EXPECT_EQ(g.text(13, 7, 40), "nebo opravte 1. radek souboru ZORLOG.CFG");
    EXPECT_EQ(g.text(15, 7, 18), "Zmackni klavesu...");
    EXPECT_EQ(g.at(8, 5), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAGENTA}));
    EXPECT_EQ(g.at(16, 76), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, MAGENTA}));
    EXPECT_EQ(r.finalScreen.text(9, 7, 58), g.text(9, 7, 58)) << "the box stays";
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(r.finalScreen.rowText(row).find("fatalni chyba"), std::string::npos) << row;
    }
    EXPECT_EQ(b.disk.files(), std::vector<std::string>{BENCH_START + "/zorlog.cfg"}) << "no zorlog.err";
  }
}

// How line 1 of zorlog.cfg names the program directory.
TEST_F(ProgramTest, ConfigurationFirstFieldIsTheWorkingDirectory) {
  struct Case {
    const char* cfg;
    const char* directory;  // where prom.vlr is put
  };
  for (const Case& c : {Case{"/zorlog\r\n", "/zorlog"}, Case{"  /zorlog,X\r\n\\DATABAZE\r\n", "/zorlog"},
                        Case{"C:\\ZORLOG,X\r\n", "/home/zorlog"}, Case{"C:\\ZORLOG", "/home/ZORLOG"},
                        Case{"\"/zor,log\"\r\n", "/zor,log"}, Case{"a:\\PROG\r\nC:\\OTHER\r\n", "/start/prog"}}) {
    Bench b;
    b.disk.addFile(BENCH_START + "/zorlog.cfg", c.cfg);
    b.disk.addFile(std::string(c.directory) + "/prom.vlr", Bench::defaultCatalogue());
    ZorlogProgram program(b.console, b.sound, b.clock, b.disk);
    RunResult r = program.run();
    EXPECT_TRUE(r.keysExhausted) << c.cfg;
    EXPECT_EQ(program.states().star.catalogue.count, 3) << c.cfg;
    EXPECT_EQ(b.console.bells(), 0) << c.cfg;
  }
}

// zorlog.cfg is read once: the start-up goes on from the text the claim of the program
// directory read, with that text's faults as the file's own.
TEST_F(ProgramTest, TheStartUpReadsOnFromTheConfigurationTheClaimRead) {
  bench.installProgram();
  SingleCopy copy = claimProgramDirectory(bench.disk);
  ASSERT_TRUE(copy.configuration);
  EXPECT_EQ(*copy.configuration, bench.disk.file(BENCH_START + "/zorlog.cfg"));
  bench.disk.removeFile(BENCH_START + "/zorlog.cfg");  // a second read would find nothing
  bench.console.addKeys({});
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  program.useConfiguration(std::move(*copy.configuration));
  const RunResult r = program.run();
  EXPECT_TRUE(r.keysExhausted) << "at the menu";
  EXPECT_EQ(program.states().star.catalogue.count, 3);
  EXPECT_EQ(bench.console.bells(), 0);

  // An empty text fails as an empty file does: a read past its end, a fatal error.
  Bench empty;
  empty.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  Bench emptyRead;
  emptyRead.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  ZorlogProgram fromFile(empty.console, empty.sound, empty.clock, empty.disk);
  ZorlogProgram fromText(emptyRead.console, emptyRead.sound, emptyRead.clock, emptyRead.disk);
  fromText.useConfiguration("");
  empty.console.addKeys(keys({"x", "x", "x"}));
  emptyRead.console.addKeys(keys({"x", "x", "x"}));
  const RunResult fileRun = fromFile.run();
  const RunResult textRun = fromText.run();
  EXPECT_NE(fileRun.status, 0);
  EXPECT_EQ(textRun.status, fileRun.status);
  EXPECT_EQ(textRun.finalScreen, fileRun.finalScreen);
  EXPECT_EQ(emptyRead.disk.files(), empty.disk.files());
}

TEST_F(ProgramTest, LoadsTheDemonstrationCatalogue) {
  bench.installProgram(Bench::distributionFile("prom.vlr"));
  RunResult r = run({});
  EXPECT_TRUE(r.keysExhausted);
  // A range and not an exact count, so the distributed catalogue can gain or lose a few stars
  // without breaking the test.
  EXPECT_GE(catalogue.count, 20);
  EXPECT_LE(catalogue.count, 40);
  // The file's name for the star may differ in case: the search ignores it, as the editor test
  // below does with the same star.
  EXPECT_TRUE(findStar(catalogue, "r crb").has_value());
}

TEST_F(ProgramTest, LoadsAFullCatalogue) {
  bench.installProgram(generatedCatalogueText(MAX_STARS));
  RunResult r = run({});
  EXPECT_TRUE(r.keysExhausted);
  EXPECT_EQ(catalogue.count, MAX_STARS);
  // Checking the name of the last star as well as the count shows that the final record was read
  // whole. No beep may sound, because a catalogue of exactly the limit is not too long.
  EXPECT_EQ(catalogue.name(MAX_STARS), generatedStarName(MAX_STARS));
  EXPECT_EQ(bench.console.bells(), 0);
}

TEST_F(ProgramTest, TooLongCatalogueLoadsTheFirst2500AndSaysSo) {
  // The 2500th record as it is generated, and with a tab that the reading takes out of it:
  // the progress shown with the alert is that record either way.
  const std::string last = generatedRecord(MAX_STARS);
  const std::string withTab = last.substr(0, 4) + "\t" + last.substr(4);
  for (const std::string& record : {last, withTab}) {
    SCOPED_TRACE(record);
    Bench bench;
    bench.installProgram(generatedCatalogueText(MAX_STARS - 1) + record + "\r\n" + generatedRecord(MAX_STARS + 1) +
                         "\r\n");
    bench.console.addKeys(keys({"x"}));
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    const RunResult r = program.run();
    const StarCatalogue& catalogue = program.states().star.catalogue;
    EXPECT_TRUE(r.keysExhausted);
    const CellGrid& message = bench.console.screenAtKey(0);
    EXPECT_EQ(message.text(10, 10, 43), "Prosim cekejte, nahravam srovnavaci hvezdy.");
    EXPECT_EQ(message.text(10, 53, 14), ".." + generatedStarName(MAX_STARS) + "    ")
        << "the progress shows the last record read";
    EXPECT_EQ(message.at(10, 53).bg, message.at(10, 10).bg) << "in the colours of the waiting message";
    bool namesLimit = false;
    for (int row = 1; row <= SCREEN_ROWS; ++row) namesLimit |= message.rowText(row).find("2500") != std::string::npos;
    EXPECT_TRUE(namesLimit);
    EXPECT_EQ(catalogue.count, MAX_STARS);
    EXPECT_EQ(catalogue.name(MAX_STARS), generatedStarName(MAX_STARS));
    EXPECT_EQ(bench.console.screen().text(7, 34, 13), " Hlavni menu ") << "then the menu";
  }
}

// Records that stay where the file holds them and records that cannot (their tabs are taken
// out), side by side: each keeps its own name and comparison text.
TEST_F(ProgramTest, CatalogueRecordsOfEveryFormKeepTheirTexts) {
  // The forms in turn: a usual record; a tab inside the name and a bare line feed; quotes around a
  // comma; a bare carriage return and no comparison text; a usual record again; and one behind
  // character 26. The name takes the first 12 columns, counted after the tab or the quotes are
  // gone.
  bench.installProgram(
      "R CrB       A 5.8  !  B 6.4  !\r\n"
      "SS\tCyg       A 8.5  !\n"
      "\"X,Her       A 6.0  !\"\r\n"
      "T CrB\r"
      "RR Lyr      B 7.5  !\r\n"
      "\x1aW Cyg       A 5.0  !\r\n");
  RunResult r = run({});
  EXPECT_TRUE(r.keysExhausted);
  ASSERT_EQ(catalogue.count, 5);
  const std::pair<std::string, std::string> expected[] = {
      {"R CrB", "A 5.8  !  B 6.4  !"}, {"SSCyg", "A 8.5  !"}, {"X,Her", "A 6.0  !"},
      {"T CrB", ""},                   {"RR Lyr", "B 7.5  !"},
  };
  // Stars count from 1, the array from 0.
  for (int star = 1; star <= 5; ++star) {
    EXPECT_EQ(catalogue.name(star), expected[star - 1].first) << star;
    EXPECT_EQ(catalogue.comparisonText(star), expected[star - 1].second) << star;
  }
  EXPECT_EQ(findStar(catalogue, "W Cyg"), std::nullopt) << "character 26 ends the file";
}

TEST_F(ProgramTest, EmptyCatalogueLoadsNoStar) {
  // The file is there but has no bytes. This is not the missing-file case: no alert comes up, and
  // the run goes on to the menu.
  bench.installProgram("");
  RunResult r = run({});
  EXPECT_TRUE(r.keysExhausted);
  EXPECT_EQ(catalogue.count, 0);
}

TEST_F(ProgramTest, ItemTwoSavesAStarWhoseNewValueTheNextStartUses) {
  bench.installProgram();
  Keys edit = keys({"Down", "Enter", "R CrB", "Enter"});
  for (int i = 0; i < 5; ++i) edit.push_back(keys({"Backspace"})[0]);
  for (const Key& k : keys({"6.1", "Enter", "Esc", "a", "a", "p", "x", "F10"})) edit.push_back(k);
  RunResult first = run(edit);
  EXPECT_FALSE(first.keysExhausted);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(bench.programFile("prom.vlr"), "R CrB       A 6.1  !  B 6.4  !  C 7.1  !\r\n" +
                                               Bench::defaultCatalogue().substr(42));
  EXPECT_EQ(catalogue.comparisonText(1), "A 5.8  !  B 6.4  !  C 7.1  !") << "unchanged while it ran";

  // A new start, from the start folder again: the editor opens the star with its new value.
  ASSERT_EQ(bench.disk.changeDirectory(BENCH_START), 0);
  RunResult second = run(keys({"Down", "Enter", "r crb", "Enter"}));
  EXPECT_TRUE(second.keysExhausted);
  EXPECT_EQ(catalogue.comparisonText(1), "A 6.1  !  B 6.4  !  C 7.1  !");
  EXPECT_EQ(bench.console.screen().text(1, 25, 32), "Zadani novych srovnavacich hvezd");
  EXPECT_EQ(bench.console.screen().text(6, 10, 2), "A:");
  EXPECT_EQ(bench.console.screen().text(6, 13, 5), "6.1_ ");
}

}  // namespace
}  // namespace zorlog
