// The F1 help box, its repaint of the screen it covered, and the help key around the
// field editor.
#include "shell/help.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/program_exit.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// A session as the entry screen has it: blue screen, help key on, help file in place.
struct HelpTest : ::testing::Test {
  // Declared first because the two references below are bound to its members.
  ScreenSession bench;
  Ui& ui = bench.ui;
  Session& s = bench.s;
  void helpFile(const std::string& bytes) { bench.disk.addFile(BENCH_START + "/zorlog.hlp", bytes); }
  // Each line carries its own number, so a test can tell which lines of the file were read. The
  // quotes check that they reach the screen as ordinary characters.
  static std::string numberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + ", with \"quotes\"\r\n";
    return text;
  }
  // The screen as it stood when the first scripted key was taken: for a direct call of showHelp
  // that is the finished box, before it is wiped.
  const CellGrid& shownHelp() { return bench.console.screenAtKey(0); }
};

TEST_F(HelpTest, TopicShowsItsThreeLinesInTheBox) {
  // 34 topics of three lines make 102 lines, a complete help file.
  helpFile(numberedLines(102));
  bench.console.addKeys(keys({"x"}));
  showHelp(s, 3);
  const CellGrid& g = shownHelp();
  EXPECT_EQ(g.text(19, 35, 9), "MINI HELP");
  EXPECT_EQ(g.at(19, 2), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAGENTA}));
  EXPECT_EQ(g.text(20, 4, 21), "line 7, with \"quotes\"");
  EXPECT_EQ(g.text(21, 4, 7), "line 8,");
  EXPECT_EQ(g.text(22, 4, 7), "line 9,");
  EXPECT_EQ(g.at(20, 4), (Cell{'l', LIGHT_GREY, MAGENTA}));
  // wiped to plain blue afterwards, frame included
  for (int row = 19; row <= 23; ++row) {
    for (int col = 2; col <= 79; ++col) ASSERT_EQ(ui.grid().at(row, col).bg, MAIN_COLOR);
  }
  EXPECT_EQ(bench.console.bells(), 0);
}

TEST_F(HelpTest, LastTopicReadsToTheEndOfTheFile) {
  helpFile(numberedLines(102));
  bench.console.addKeys(keys({"x"}));
  // Skips 3 * 34 - 3 = 99 lines and shows 100 to 102, so one line too many would run past the end.
  showHelp(s, 34);
  EXPECT_EQ(shownHelp().text(22, 4, 8), "line 102");
}

TEST_F(HelpTest, TopicZeroHasNoHelpAndOpensNoFile) {
  bench.console.addKeys(keys({"x"}));
  showHelp(s, 0);
  EXPECT_EQ(shownHelp().text(20, 4, 43), "Lituji, ale pro tuto polozku neni napoveda.");
  EXPECT_EQ(bench.console.bells(), 0) << "no file was opened, so none was missing";
}

TEST_F(HelpTest, MissingHelpFileSaysSoWithTwoBeeps) {
  {
    // The help opens its file under a guard of its own, nested in this one. The checks below make
    // sure that the inner guard neither overwrites the outcome recorded here nor ends the outer
    // guard.
    FileSystem::ExpectedFailure caller(s.files);  // a caller's failure survives the help
    EXPECT_FALSE(s.files.deleteFile("none.vlr"));
    // Counted after the failed delete, so that the difference holds the bells of the help alone.
    const int bells = bench.console.bells();
    bench.console.addKeys(keys({"x"}));
    showHelp(s, 5);
    EXPECT_EQ(shownHelp().text(20, 4, 35), "Nebyl nalezen soubor 'zorlog.hlp'. ");
    EXPECT_EQ(bench.console.bells() - bells, 2);
    EXPECT_EQ(caller.outcome().error, DOS_FILE_NOT_FOUND);
    EXPECT_TRUE(s.files.expectingFailure()) << "the caller's guard still holds";
  }
  EXPECT_FALSE(s.files.expectingFailure());
}

TEST_F(HelpTest, TooShortHelpFileIsFatalReadPastTheEnd) {
  helpFile(numberedLines(8));
  bench.console.addKeys(keys({"x"}));
  try {
    showHelp(s, 3);
    FAIL() << "the help went on past the end of its file";
  } catch (const ProgramExit& e) {
    // The read fails outside the guard around the opening, so it ends the program with the fatal
    // status 2 instead of showing the missing-file text.
    EXPECT_EQ(e.status, 2);
  }
  EXPECT_NE(ui.grid().rowText(4).find("chyba cislo 62"), std::string::npos);
}

TEST_F(HelpTest, RepaintAfterHelpByScreen) {
  helpFile(numberedLines(102));
  bench.entry.observer = "K";
  bench.entry.headerDate = "2000 10 15";
  // The next free row stands 14 places behind the first, which makes a list of 14 observations, as
  // the repainted header says.
  bench.entry.nextFreeRow = FIRST_LIST_POSITION + 14;
  // Pages count from 0 here: page 1 is shown as 2/2.
  bench.view.page = 1;
  struct Text {
    int row, col;
    std::string text;
  };
  struct Case {
    HelpScreen screen;
    std::vector<Text> texts;
  };
  const std::string line78(78, static_cast<char>(CHAR_SINGLE_HORIZONTAL));
  for (const Case& c : {
           Case{HelpScreen::MODE_CHOICE, {{20, 2, line78}, {21, 16, "Pozorovani podle Noci    Pozorovani podle Hvezdy"}}},
           Case{HelpScreen::OBSERVATION_LIST,
                {{19, 2, " 2/2  Zkratka = 'K '   Datum: 2000 10 15"},
                 {19, 43, " 14 odh."},
                 {20, 2, line78},
                 {21, 3, "P=Pripsat  O=Oprava  R=Oprava hlavicky  N=Nova noc (hvezda) / pozorovatel  "},
                 {22, 3, "V=Vystup do souboru  PgDn PgUp Home End Del  F1-NAPOVEDA  F10-Quit(nouze)"},
                 {23, 3, "\x18 O uroven vyse   ODHAD: \x1b Odh. dolu  TAB - Odh. nahoru"}}},
           Case{HelpScreen::STAR_EDITOR,
                {{19, 3, "\xba" + std::string(71, ' ') + "\xba"},
                 {20, 3, "\xc8" + std::string(71, static_cast<char>(CHAR_DOUBLE_HORIZONTAL)) + "\xbc"},
                 {21, 2, line78},
                 {22, 3, "ENTER - Potvrzeni   \x18 - O radek vyse   Esc - Konec + moznost ulozeni"},
                 {23, 3, "F1 - MiniHelp   F10 - KONEC (Nouze)"}}},
           Case{HelpScreen::NONE, {}},
       }) {
    // Starts each case from an empty screen, so a text found below comes from this repaint and not
    // from the case before.
    bench.clearToBlue();
    s.state.shell.helpScreen = c.screen;
    s.state.shell.helpTopic = 5;
    // F1 opens the help from inside the wait, x closes it, and y is the key the interrupted wait
    // returns.
    bench.console.addKeys(keys({"F1", "x", "y"}));
    EXPECT_EQ(ui.waitForKey(), Key('y'));
    for (const Text& t : c.texts) {
      EXPECT_EQ(ui.grid().text(t.row, t.col, static_cast<int>(t.text.size())), t.text) << "screen " << static_cast<int>(c.screen);
    }
    // The case has no texts, so the loop above checks nothing; this cell shows that the wiped area
    // stayed blank.
    if (c.screen == HelpScreen::NONE) {
      EXPECT_EQ(ui.grid().at(21, 3), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << "nothing repainted";
    }
  }
}

TEST_F(HelpTest, ModeChoiceRepaintHighlightsItsKeys) {
  helpFile(numberedLines(102));
  s.state.shell.helpScreen = HelpScreen::MODE_CHOICE;
  bench.console.addKeys(keys({"F1", "x", "y"}));
  ui.waitForKey();
  // The text starts in column 16 and the N is its 18th character, hence column 33; the H of the
  // second choice falls on column 58 in the same way.
  EXPECT_EQ(ui.grid().at(21, 33), (Cell{'N', WHITE, MAIN_COLOR}));
  EXPECT_EQ(ui.grid().at(21, 58), (Cell{'H', WHITE, MAIN_COLOR}));
}

TEST_F(HelpTest, FieldKeepsItsTextAcrossTheHelp) {
  helpFile(numberedLines(102));
  s.state.shell.helpScreen = HelpScreen::OBSERVATION_LIST;
  s.state.shell.helpTopic = 3;
  // The help comes in the middle of typing: the x closes it and must not get into the field, and
  // 5B goes on behind A3V.
  bench.console.addKeys(keys({"A3V", "F1", "x", "5B", "Enter"}));
  EXPECT_EQ(editField(ui, 13, 49, 75, FieldMode::UP, "").text, "A3V5B");
  // Keys count from 0: A, 3, V and F1 are 0 to 3, so key 4 is the x that was awaited with the help
  // on the screen.
  EXPECT_EQ(bench.console.screenAtKey(4).text(20, 4, 6), "line 7") << "the help was shown";
  EXPECT_EQ(ui.grid().text(13, 49, 6), "A3V5B ");
}

TEST_F(HelpTest, NoSecondHelpWhileTheHelpIsShown) {
  helpFile(numberedLines(102));
  s.state.shell.helpTopic = 1;
  // The first F1 opens the help and the second one is taken as the key that closes it, which
  // leaves z for the outer wait.
  bench.console.addKeys(keys({"F1", "F1", "z"}));
  // a second help box would have taken the z and left the first one waiting
  EXPECT_EQ(ui.waitForKey(), Key('z')) << "the second F1 closed the help";
}

TEST_F(HelpTest, EmergencyQuitEndsOnAClearedScreen) {
  bench.console.addKeys(keys({"F10"}));
  try {
    ui.waitForKey();
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(ui.grid().at(12, 40), (Cell{' ', LIGHT_GREY, BLACK}));
}

// F10 asks only when ending would lose observations: with the batch in its working file, or
// no batch at all, it ends at once. The question takes A; N or Esc give back the screen as
// it was, colours and write position included, and the interrupted wait goes on; a key
// pasted behind the F10 does not answer it.
TEST_F(HelpTest, EmergencyQuitAsksOnlyWhileTheBatchIsNotOnTheDisk) {
  // The count and the unsaved flag set up the batch. Cases that do not end carry a final z, which
  // the interrupted wait has to return.
  struct Case {
    const char* what;
    int count;
    bool unsaved;
    Keys keys;
    bool ends;
  };
  const Case cases[] = {
      {"the batch on the disk", 2, false, keys({"F10"}), true},
      {"no batch, its last write failed", 0, true, keys({"F10"}), true},
      {"only in memory, A", 2, true, keys({"F10", "x", "F1", "F10", "Enter", "a"}), true},
      {"only in memory, small a", 1, true, keys({"F10", "a"}), true},
      {"only in memory, N", 2, true, keys({"F10", "x", "N", "z"}), false},
      {"only in memory, Esc", 2, true, keys({"F10", "Esc", "z"}), false},
      {"only in memory, an a pasted behind", 2, true,
       ScriptedConsole::typedAhead(keys({"F10", "a"})) + keys({"n", "z"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session for each case, since the one before may have ended on a cleared screen with
    // changed colours.
    ScreenSession t;
    t.clearToBlue();
    // Row 13, column 50 lies under the question's box (rows 9 to 15, columns 12 to 68), so the
    // text is lost unless the copy is restored.
    t.ui.writeAt(13, 50, "A3V4B");
    t.ui.setColor(YELLOW, RED);
    // Just behind the five characters written above, a place the question's own output would not
    // leave the position at.
    t.ui.moveTo(13, 55);
    t.entry.nextFreeRow = FIRST_LIST_POSITION + c.count;
    t.entry.unfinishedBatchUnsaved = c.unsaved;
    const CellGrid before = t.ui.grid();
    t.console.addKeys(c.keys);
    // An empty batch has nothing to lose, so a failed last write alone does not bring the
    // question.
    const bool asks = c.count > 0 && c.unsaved;
    try {
      EXPECT_EQ(t.ui.waitForKey(), Key('z'));
      EXPECT_FALSE(c.ends);
    } catch (const ProgramExit& e) {
      EXPECT_TRUE(c.ends);
      EXPECT_EQ(e.status, 0);
      EXPECT_EQ(t.ui.grid().at(12, 40), (Cell{' ', LIGHT_GREY, BLACK})) << "ended on a cleared screen";
    }
    // The keys the question ignores are consumed as well, and so is the one thrown away as typed
    // ahead.
    EXPECT_EQ(t.console.keysLeft(), 0u);
    EXPECT_EQ(t.console.bells(), asks ? 1 : 0);
    if (asks) {
      // Key 0 is the F10, so the screen at key 1 shows the question.
      const CellGrid& box = t.console.screenAtKey(1);
      EXPECT_EQ(box.text(10, 14, 45), "Odhady tohoto seznamu nejsou ulozeny na disku");
      EXPECT_EQ(box.text(14, 14, 21), "Presto skoncit? (A/N)");
      EXPECT_EQ(box.at(9, 12), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, RED}));
    }
    if (!c.ends) {
      // Both are compared: the program's own grid and what the console was last given to show.
      EXPECT_TRUE(t.ui.grid() == before) << "the screen as it was";
      EXPECT_TRUE(t.console.screen() == before) << "and shown so";
      EXPECT_EQ(t.ui.foreground(), YELLOW);
      EXPECT_EQ(t.ui.background(), RED);
      EXPECT_EQ(t.ui.column(), 55);
    }
  }
}

}  // namespace
}  // namespace zorlog
