// The entry screen driven key by key on the scripted console: the mode choice, the header,
// the entry and correction dialogs, command mode with its keys, and what the list holds.
#include "entry/screens/observation_entry.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "entry/screens/observation_dialog.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// Mode key, observer, date, and A to the question whether the header is right. The script ends
// where the first observation's star field opens.
Keys nightHeader(const std::string& observer = "kra", const std::string& date = "2000 10 15") {
  return keys({"n", observer, "Enter", date, "Enter", "a", "Enter"});
}
// The same steps by star: the second header field takes the star, and the date moves to the first
// field of each observation.
Keys starHeader(const std::string& star, const std::string& observer = "kra") {
  return keys({"h", observer, "Enter", star, "Enter", "a", "Enter"});
}
// One observation: its first field, its estimate texts joined by Tab, Enter, its time.
Keys observation(const std::string& first, const std::vector<std::string>& estimates, const std::string& time) {
  // The first Enter leaves the star or date field. Tab goes between the texts but not after the
  // last one, whose Enter leads to the time: {"a3v5b", "b2v6c"} gives a3v5b, Tab, b2v6c, Enter.
  Keys k = keys({first, "Enter"});
  for (size_t i = 0; i < estimates.size(); ++i) {
    if (i > 0) k = k + keys({"Tab"});
    k = k + keys({estimates[i]});
  }
  return k + keys({"Enter", time, "Enter"});
}

// One session with its console, state and two catalogue stars. The references are shorthand for
// members of the bench, which must therefore be declared before them. Tests that go through a
// table of cases build a fresh ScreenSession for each case and add the stars to it themselves.
struct EntryScreenTest : ::testing::Test {
  ScreenSession bench;
  Ui& ui = bench.ui;
  Session& s = bench.s;
  EntryScreenState& entry = bench.entry;

  void SetUp() override {
    bench.numberedHelpFile();
    addCatalogueRecord(bench.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(bench.star.catalogue, "R CrB       A 5.8  !  B 6.4  !  C 7.1  !");
    // The help key starts switched off, so that a test in which F1 works shows that the screen
    // switched it on.
    ui.enableHelpKey(false);
  }
  // Runs the screen on `k`; true when it was left (Esc on the mode choice), false when the
  // keys ran out first.
  bool run(const Keys& k) {
    // The keys are added to the console and the state stays, so a second run in one test starts
    // the screen anew on what the first one left.
    bench.console.addKeys(k);
    try {
      runObservationEntry(s, bench.pieces);
      return true;
    } catch (const KeysExhausted&) {
      // The exception leaves the screen in the middle of an input. The last screen, the help topic
      // and the entry state then show exactly where the script stopped.
      return false;
    }
  }
  // Counts from 1: obs(1) is the record at FIRST_LIST_POSITION.
  const ObservationRecord& obs(int i) const { return entry.observations[static_cast<size_t>(FIRST_LIST_POSITION + i - 1)]; }
  std::vector<std::string> texts(int i) const {
    std::vector<std::string> t;
    // The texts lie at places 1 to 5; an extended observation can use more than the three of a
    // standard one. Empty places are left out of the result.
    for (size_t k = 1; k <= 5; ++k) {
      if (!obs(i).estimates[k].empty()) t.push_back(obs(i).estimates[k]);
    }
    return t;
  }
  std::string at(int row, int col, int length) const { return bench.console.screen().text(row, col, length); }
};

// X is neither N nor H, so the choice waits on and the keys run out there, which makes the first
// run false. The screen is then checked as the choice drew it. The second run starts it again, and
// its Esc leaves it and resets the help screen.
TEST_F(EntryScreenTest, ModeChoiceScreenAndItsEsc) {
  EXPECT_FALSE(run(keys({"x"})));
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(1, 30, 16), " Nove pozorovani");
  EXPECT_EQ(g.at(1, 1), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(g.at(24, 80), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(g.at(12, 50), (Cell{' ', ALERT_COLOR, ALERT_COLOR})) << "the panel box, filled";
  EXPECT_EQ(g.text(3, 15, 11), "Z o r L o g");
  EXPECT_EQ(g.text(5, 4, 33), "Tato volba je hlavni casti tohoto");
  EXPECT_EQ(g.text(10, 4, 33), "vesy a jejich uziti najdete dole.");
  EXPECT_EQ(g.text(12, 4, 30), "Vyberte si zde zpusob zadavani");
  EXPECT_EQ(g.text(16, 4, 17), "noci, zvolte 'N'.");
  EXPECT_EQ(g.text(21, 16, 48), "Pozorovani podle Noci    Pozorovani podle Hvezdy");
  EXPECT_EQ(g.at(21, 33), (Cell{'N', WHITE, MAIN_COLOR}));
  EXPECT_EQ(g.at(21, 58), (Cell{'H', WHITE, MAIN_COLOR}));
  EXPECT_EQ(g.at(20, 2).ch, CHAR_SINGLE_HORIZONTAL);
  EXPECT_EQ(s.state.shell.helpScreen, HelpScreen::MODE_CHOICE);
  EXPECT_EQ(s.state.shell.helpTopic, 0);

  EXPECT_TRUE(run(keys({"Esc"})));
  EXPECT_EQ(s.state.shell.helpScreen, HelpScreen::NONE);
}

TEST_F(EntryScreenTest, HelpKeyWorksOnlyWhileTheScreenRuns) {
  // F1 on the mode choice: topic 0 has no help; the choice lines come back afterwards.
  EXPECT_TRUE(run(keys({"F1"}) + keys({"z"}) + keys({"Esc"})));
  // The index of screenAtKey counts keys from 0, and each screen is the one that stood when that
  // key was read. F1 is key 0, so key 1 (z) was read with the help box open and key 2 (Esc) after
  // it had closed.
  const CellGrid& help = bench.console.screenAtKey(1);
  EXPECT_EQ(help.text(20, 4, 43), "Lituji, ale pro tuto polozku neni napoveda.");
  const CellGrid& after = bench.console.screenAtKey(2);
  EXPECT_EQ(after.text(21, 16, 48), "Pozorovani podle Noci    Pozorovani podle Hvezdy");
  // After the screen was left F1 is off: the key reaches the caller's wait.
  bench.console.addKeys(keys({"F1"}));
  // Were the help key still on, F1 would open the help instead of being returned here.
  EXPECT_EQ(ui.waitForKey(), Key::F1);
}

// Either case of N and H chooses the mode, and the keys q and 1 typed before it are passed over.
// Each case checks the mode text in row 1, the title and the label of the second field, and that
// the input waits in the observer field.
TEST_F(EntryScreenTest, ChoosingTheModeOpensTheHeaderDialog) {
  struct Case {
    const char* key;
    EntryMode mode;
    const char* rowOne;
    const char* title;
    const char* label;
  };
  for (const Case& c : {Case{"n", EntryMode::BY_NIGHT, " - podle noci", "Pozorovani podle noci", "Datum (rrrr mm dd): "},
                        Case{"N", EntryMode::BY_NIGHT, " - podle noci", "Pozorovani podle noci", "Datum (rrrr mm dd): "},
                        Case{"h", EntryMode::BY_STAR, " - podle hvezdy", "Pozorovani podle hvezdy", "Jmeno promenne: "},
                        Case{"H", EntryMode::BY_STAR, " - podle hvezdy", "Pozorovani podle hvezdy", "Jmeno promenne: "}}) {
    EntryScreenTest::TearDown();
    ScreenSession fresh;
    fresh.console.addKeys(keys({"q", "1", c.key}));
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const CellGrid& g = fresh.console.screen();
    EXPECT_EQ(fresh.entry.entryMode, c.mode) << c.key;
    EXPECT_EQ(g.text(1, 46, static_cast<int>(std::string(c.rowOne).size())), c.rowOne) << c.key;
    EXPECT_EQ(g.text(10, 48, static_cast<int>(std::string(c.title).size())), c.title) << c.key;
    EXPECT_EQ(g.at(10, 48), (Cell{static_cast<unsigned char>(c.title[0]), LIGHT_GREY, ALERT_COLOR}));
    EXPECT_EQ(g.text(12, 42, 22), "Zkratka pozorovatele: ") << c.key;
    EXPECT_EQ(g.text(14, 42, static_cast<int>(std::string(c.label).size())), c.label) << c.key;
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 8) << "the observer field";
  }
}

// The first Esc, key 1, cancels the header by night; the screen at key 2 must look like the choice
// again. The second header is cancelled in its star field, after the observer was accepted, and
// the last Esc leaves the screen, hence true.
TEST_F(EntryScreenTest, CancelledHeaderGoesBackToTheChoice) {
  EXPECT_TRUE(run(keys({"n", "Esc", "h", "kra", "Enter", "Esc", "Esc"})));
  const CellGrid& back = bench.console.screenAtKey(2);  // the key after the first Esc
  EXPECT_EQ(back.text(1, 30, 16), " Nove pozorovani");
  EXPECT_EQ(back.at(1, 46).ch, CHAR_DOUBLE_HORIZONTAL) << "the frame line covers the mode text";
  EXPECT_EQ(back.at(12, 50), (Cell{' ', ALERT_COLOR, ALERT_COLOR})) << "the panel again";
}

// The field is full after three letters, so the b of krab is dropped and the rest is stored as
// KRA. The month and day texts are cut out of 2000 10 15 at offsets 5 and 8, two characters each.
TEST_F(EntryScreenTest, HeaderObserverInUpperCaseAtMostThreeCharacters) {
  run(nightHeader("krab") + keys({"Esc"}));
  EXPECT_EQ(entry.observer, "KRA");
  EXPECT_EQ(entry.headerDate, "2000 10 15");
  EXPECT_EQ(entry.monthText, "10");
  EXPECT_EQ(entry.dayText, "15");
}

TEST_F(EntryScreenTest, HeaderAnsweredNAsksAgainWithTheDefaults) {
  // The date is still offered after N is pressed because the state already stands in the mode by
  // night; a change of mode would clear the second default.
  entry.headerDefaults = {"ABC", "1999 01 02"};
  // Three Backspaces empty ABC before xy is typed; two take the 02 off the date, and 03 completes
  // 1999 01 03. The answer n then returns to the observer field, where the keys run out.
  run(keys({"n", "Backspace", "Backspace", "Backspace", "xy", "Enter", "Backspace", "Backspace", "03", "Enter",
            "n", "Enter"}));
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(12, 65, 3), "ABC") << "the fields show the defaults again";
  EXPECT_EQ(g.text(14, 63, 10), "1999 01 02");
  EXPECT_EQ(entry.headerDate, "1999 01 03") << "the date took effect when it passed its check";
  EXPECT_EQ(entry.observer, "") << "the observer only with A";
}

// The x is asked again within the same question, but Esc starts the header over, which is why the
// observer and the date are typed a second time before A accepts them.
TEST_F(EntryScreenTest, HeaderQuestionTakesOnlyAOrN) {
  // Esc counts as N; other answers ask again; "A" in either case accepts.
  run(keys({"n", "kra", "Enter", "2000 10 15", "Enter", "x", "Enter", "Esc", "kra", "Enter", "2000 10 15", "Enter", "A", "Enter"}));
  EXPECT_EQ(entry.observer, "KRA");
  EXPECT_EQ(bench.console.screen().text(10, 52, 13), "Zadani odhadu") << "the entry dialog follows";
  EXPECT_EQ(s.state.shell.helpScreen, HelpScreen::OBSERVATION_LIST);
}

// The script stops in the first observation's star field without any command: after the header the
// list screen is drawn and the entry dialog opens by itself. The checks cover the list heading,
// the command lines, the status line and the dialog with its three labels.
TEST_F(EntryScreenTest, EntryScreenAfterTheHeader) {
  run(nightHeader());
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(3, 3, 32), "  Hvezda     UT     mag.   odhad");
  EXPECT_EQ(g.at(3, 3), (Cell{' ', LIGHT_CYAN, MAIN_COLOR}));
  EXPECT_EQ(g.text(4, 3, 35), std::string(35, '-'));
  // This row held the first line of the introduction on the mode choice, so blanks here show that
  // the page of the list was drawn over it.
  EXPECT_EQ(g.text(5, 3, 34), std::string(34, ' ')) << "the introduction is gone";
  EXPECT_EQ(g.text(21, 3, 75), "P=Pripsat  O=Oprava  R=Oprava hlavicky  N=Nova noc (hvezda) / pozorovatel  ");
  EXPECT_EQ(g.text(22, 3, 73), "V=Vystup do souboru  PgDn PgUp Home End Del  F1-NAPOVEDA  F10-Quit(nouze)");
  EXPECT_EQ(g.at(23, 3).ch, CHAR_ARROW_UP);
  EXPECT_EQ(g.text(19, 8, 36), "Zkratka = 'KRA'  Datum: 2000 10 15  ");
  EXPECT_EQ(g.text(19, 2, 6), " 1/1  ");
  EXPECT_EQ(g.text(10, 52, 13), "Zadani odhadu");
  EXPECT_EQ(g.text(11, 42, 14), "Jmeno hvezdy: ");
  EXPECT_EQ(g.text(13, 42, 7), "Odhad: ");
  EXPECT_EQ(g.text(15, 42, 8), "Cas UT: ");
  EXPECT_EQ(s.state.shell.helpTopic, 1);
}

// Each case types one observation of SS Cyg its own way and compares the texts stored. The time
// and the help topic are checked too: topic 1 means that the dialog went on to the next
// observation after storing.
TEST_F(EntryScreenTest, EstimateTextsOfANewObservation) {
  struct Case {
    const char* what;
    Keys typed;  // after the star's Enter, up to the time's Enter
    std::vector<std::string> stored;
  };
  // The key typed after a refused text only closes the message. In the case with the remembered
  // count, Enter on text 3 leads to the time, Up goes back and remembers 3, and two Lefts reach
  // text 1. Enter there still stores three texts, not one. In the case of the emptied text, five
  // Backspaces clear B2V6C in the field, but Left on an empty field leaves the accepted text
  // alone.
  const Case cases[] = {
      {"one text", keys({"a3v5b", "Enter", "2130", "Enter"}), {"A3V5B"}},
      {"three texts by Tab", keys({"a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Enter", "2130", "Enter"}),
       {"A3V5B", "B2V6C", "A0V"}},
      {"Tab after the third text goes to the time",
       keys({"a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Tab", "2130", "Enter"}), {"A3V5B", "B2V6C", "A0V"}},
      {"text 2 stays behind text 1 without a gap",
       keys({"a3v5b", "Tab", "b2v6c", "Left", "Enter", "2130", "Enter"}), {"A3V5B", "B2V6C"}},
      {"a text refused at cursor left is asked for again, then not kept",
       keys({"a3v5b", "Tab", "b2v", "Left", "x", "Left", "Enter", "2130", "Enter"}), {"A3V5B"}},
      {"cursor left on an empty text keeps the earlier one",
       keys({"a3v5b", "Tab", "b2v6c", "Tab", "Left", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace",
             "Left", "Enter", "2130", "Enter"}),
       {"A3V5B", "B2V6C"}},
      {"cursor left on text 1 stays on it", keys({"a3v5b", "Left", "Enter", "2130", "Enter"}), {"A3V5B"}},
      {"Tab and Enter on an empty later text ask again",
       keys({"a3v5b", "Tab", "Tab", "Enter", "b2v6c", "Enter", "2130", "Enter"}), {"A3V5B", "B2V6C"}},
      {"Tab alone on text 1 asks again", keys({"Tab", "a3v5b", "Enter", "2130", "Enter"}), {"A3V5B"}},
      {"up from the time after three texts, Enter on text 3",
       keys({"a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Enter", "Up", "Enter", "2130", "Enter"}),
       {"A3V5B", "B2V6C", "A0V"}},
      {"up from the time, back to text 1: the remembered count holds",
       keys({"a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Enter", "Up", "Left", "Left", "Enter", "2130", "Enter"}),
       {"A3V5B", "B2V6C", "A0V"}},
      {"a rejected text is not kept", keys({"a3v5b", "Tab", "a3b", "Enter", "x", "Left", "Enter", "2130", "Enter"}),
       {"A3V5B"}},
  };
  for (const Case& c : cases) {
    // A new session for each case, so that no remembered count, star or text reaches the next one.
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    fresh.console.addKeys(nightHeader() + keys({"ss cyg", "Enter"}) + c.typed);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const EntryScreenState& e = fresh.entry;
    // The record read below has meaning only if exactly one observation was stored, so the test
    // stops here otherwise.
    ASSERT_EQ(e.count(), 1) << c.what;
    std::vector<std::string> stored;
    for (size_t k = 1; k <= 5; ++k) {
      if (!e.observations[FIRST_LIST_POSITION].estimates[k].empty()) {
        stored.push_back(e.observations[FIRST_LIST_POSITION].estimates[k]);
      }
    }
    EXPECT_EQ(stored, c.stored) << c.what;
    EXPECT_EQ(e.observations[FIRST_LIST_POSITION].utText, "2130") << c.what;
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 1) << c.what << ": the next observation's first field";
  }
}

// Up from the time remembers a count of three for the first observation. The second has a single
// text; a count or a text carried over would show up as additional texts in it.
TEST_F(EntryScreenTest, AfterStepsBackTheNextObservationStartsAfresh) {
  run(nightHeader() + keys({"ss cyg", "Enter", "a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Enter", "Up", "Enter",
                            "2130", "Enter"}) +
      observation("ss cyg", {"a2v6b"}, "2200"));
  ASSERT_EQ(entry.count(), 2);
  EXPECT_EQ(texts(1), (std::vector<std::string>{"A3V5B", "B2V6C", "A0V"}));
  EXPECT_EQ(texts(2), (std::vector<std::string>{"A2V6B"})) << "nothing remembered from the first";
}

TEST_F(EntryScreenTest, EmptyFirstTextLeadsToTheExtendedEntryAndItsCancelLeavesNothing) {
  // Enter on an empty first text: the time, then the extended entry, cancelled with Esc in
  // its menu: nothing is stored and command mode follows.
  EXPECT_FALSE(run(nightHeader() + keys({"ss cyg", "Enter", "Enter", "2130", "Enter", "Esc"})));
  // Choosing the extended formats stores nothing by itself. With the menu left by Esc, the entry
  // ends and the place in the list keeps its standard kind.
  EXPECT_EQ(entry.count(), 0);
  EXPECT_EQ(s.state.shell.helpTopic, 5) << "command mode";
  EXPECT_EQ(entry.observations[FIRST_LIST_POSITION].kind, ObservationKind::STANDARD);
  // The next entry ended with Enter on a text is a standard one, stored as usual.
  run(nightHeader() + keys({"ss cyg", "Enter", "Enter", "2130", "Enter", "Esc", "p"}) +
      observation("ss cyg", {"a3v5b"}, "2130"));
  ASSERT_EQ(entry.count(), 1);
  EXPECT_EQ(obs(1).kind, ObservationKind::STANDARD);
  EXPECT_EQ(texts(1), (std::vector<std::string>{"A3V5B"}));
}

// Enter on an empty text 1 marks the observation for the extended formats. Up from the time takes
// the mark back, so a3v5b typed now makes a standard observation and no extended menu follows the
// time.
TEST_F(EntryScreenTest, UpFromTheTimeUndoesAnEmptyFirstText) {
  run(nightHeader() + keys({"ss cyg", "Enter", "Enter", "Up", "a3v5b", "Enter", "2130", "Enter"}));
  ASSERT_EQ(entry.count(), 1);
  EXPECT_EQ(obs(1).kind, ObservationKind::STANDARD);
}

// Esc is pressed in the star field, in text 1 with a3v half typed, in an empty text 2 and in the
// time field. Each time the entry ends in command mode with an empty list, although some texts had
// already been accepted.
TEST_F(EntryScreenTest, EscInAnyFieldDropsTheObservation) {
  for (const Keys& typed : {keys({"Esc"}), keys({"ss cyg", "Enter", "a3v", "Esc"}),
                            keys({"ss cyg", "Enter", "a3v5b", "Tab", "Esc"}),
                            keys({"ss cyg", "Enter", "a3v5b", "Enter", "21", "Esc"})}) {
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    fresh.console.addKeys(nightHeader() + typed);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(fresh.entry.count(), 0);
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 5) << "command mode";
    EXPECT_EQ(fresh.console.screen().at(12, 50), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << "the dialog area erased";
  }
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

// The star comes from the header, so each observation starts with its date. Both dates go into the
// first column of the list, and the month and day texts follow the date accepted last, here 16 and
// not 15.
TEST_F(EntryScreenTest, ByStarTheFirstFieldIsTheDate) {
  run(starHeader("ss cyg") + observation("2000 10 15", {"a3v5b"}, "2130") +
      observation("2000 10 16", {"b2v6c"}, "0100"));
  ASSERT_EQ(entry.count(), 2);
  EXPECT_EQ(obs(1).firstColumn, "2000 10 15");
  EXPECT_EQ(obs(2).firstColumn, "2000 10 16");
  EXPECT_EQ(entry.currentStar, "SS Cyg");
  EXPECT_EQ(entry.monthText, "10");
  EXPECT_EQ(entry.dayText, "16");
  const CellGrid& g = bench.console.screen();
  // The heading is a character shorter than the one by night, as Datum has one letter fewer than
  // Hvezda.
  EXPECT_EQ(g.text(3, 3, 31), "  Datum     UT     mag.   odhad");
  EXPECT_EQ(g.text(11, 42, 7), "Datum: ");
  EXPECT_EQ(g.text(19, 25, 17), "Hvezda: SS Cyg   ");
  EXPECT_EQ(s.state.shell.helpTopic, 2);
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

// Three observations of SS Cyg by night, the first with three estimate texts; then Esc in
// the next observation's first field: command mode.
Keys threeObservations() {
  return nightHeader() + keys({"ss cyg", "Enter", "a3v5b", "Tab", "b2v6c", "Tab", "a0v", "Enter", "2130", "Enter"}) +
         observation("ss cyg", {"a2v6b"}, "2200") + observation("r crb", {"a1v1b"}, "2230") + keys({"Esc"});
}

// Compares whole cells, so a changed colour counts as much as a changed character. Rows and
// columns run from 1.
int cellsChanged(const CellGrid& a, const CellGrid& b) {
  int changed = 0;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) changed += a.at(r, c) != b.at(r, c);
  }
  return changed;
}

TEST_F(EntryScreenTest, TypingOneCharacterChangesOnlyItsFieldCells) {
  run(nightHeader() + keys({"ss cyg", "Enter", "a", "3"}));
  // With k keys read, a has the index k - 2 and 3 has k - 1. The screen at the read of 3 therefore
  // shows the effect of a alone.
  const size_t k = bench.console.keysRead();
  // the screens at the reads of "a", "3" and the key after them
  const CellGrid& beforeA = bench.console.screenAtKey(k - 2);
  const CellGrid& afterA = bench.console.screenAtKey(k - 1);
  // At column 50 the cursor mark gives way to the a, and at column 51 the mark appears. A redraw
  // of the field or the dialog that altered other cells would raise the count.
  EXPECT_EQ(cellsChanged(beforeA, afterA), 2) << "the character and the cursor mark moved on";
  EXPECT_EQ(afterA.at(13, 50), (Cell{'a', LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(afterA.at(13, 51), (Cell{'_', LIGHT_GREY + 16, MAIN_COLOR}));
}

// After Esc the cursor goes to row 5, the first of the page, and not to the observation typed
// last. Row 25 shows the output line of the highlighted observation from column 2 on.
TEST_F(EntryScreenTest, CommandModeArrivesOnTheFirstRowOfThePage) {
  run(threeObservations());
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(s.state.shell.helpTopic, 5);
  EXPECT_EQ(bench.view.page, 0);
  EXPECT_EQ(bench.view.cursorRow, 5);
  EXPECT_EQ(g.at(5, 3).fg, BLUE) << "the first observation highlighted";
  EXPECT_EQ(g.at(5, 3).bg, LIGHT_GREY);
  EXPECT_EQ(g.at(6, 3).bg, MAIN_COLOR);
  EXPECT_EQ(g.text(25, 2, 20), obs(1).outputLine.substr(0, 20)) << "its output line on row 25";
  EXPECT_EQ(g.at(12, 50), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << "the dialog area erased";
}

TEST_F(EntryScreenTest, CommandsThatNeedAnObservationAreIgnoredOnAnEmptyList) {
  run(nightHeader() + keys({"Esc", "o", "v", "r", "Del", "Down", "End", "x"}));
  const size_t k = bench.console.keysRead();
  // Six keys are checked, from o to End. The screen at key i shows what key i - 1 did, so equal
  // neighbours mean that the key was ignored. The closing x is there to give End a screen to be
  // compared on.
  for (size_t i = k - 6; i < k; ++i) {
    EXPECT_EQ(cellsChanged(bench.console.screenAtKey(i - 1), bench.console.screenAtKey(i)), 0) << i;
  }
  EXPECT_EQ(s.state.shell.helpTopic, 5);
}

// From row 5, two Downs reach row 7, the third observation; that screen is the one at the read of
// the third Down. The third Down has no observation below it and wraps to row 5, which is the
// screen at the end.
TEST_F(EntryScreenTest, CursorKeysMoveTheHighlight) {
  run(threeObservations() + keys({"Down", "Down", "Down"}));
  const CellGrid& g = bench.console.screenAtKey(bench.console.keysRead() - 1);  // after two
  EXPECT_EQ(g.at(7, 3).bg, LIGHT_GREY);
  EXPECT_EQ(g.at(5, 3).bg, MAIN_COLOR) << "the row left is drawn plain again";
  EXPECT_EQ(g.text(25, 2, 20), obs(3).outputLine.substr(0, 20));
  EXPECT_EQ(bench.view.cursorRow, 5) << "Down on the last observation wraps to row 5";
  EXPECT_EQ(bench.console.screen().at(5, 3).bg, LIGHT_GREY);
}

// Thirteen observations fill the first page. P turns to the second page, where number 14 would go,
// and Esc there leaves it empty. Command mode must come back to page 0 with the cursor on row 5,
// while the status line still counts two pages.
TEST_F(EntryScreenTest, EscFromAnEntryOnAFullPageReturnsToTheLastObservationsPage) {
  Keys k = nightHeader();
  for (int i = 0; i < 13; ++i) k = k + observation("ss cyg", {"a3v5b"}, "2130");
  k = k + keys({"Esc", "p", "Esc"});
  run(k);
  EXPECT_EQ(entry.count(), 13);
  EXPECT_EQ(bench.view.page, 0) << "not the empty page the next observation would open";
  EXPECT_EQ(bench.view.cursorRow, 5);
  EXPECT_EQ(bench.console.screen().text(19, 2, 6), " 1/2  ");
}

// The cursor stands on the second observation when Del asks. N and Esc keep all three, x puts the
// question again, and A in either case deletes. Esc needs no Enter after it, unlike the letters.
TEST_F(EntryScreenTest, DeletionAsksAndOnlyADeletes) {
  struct Case {
    const char* what;
    Keys answer;
    int count;
  };
  for (const Case& c : {Case{"n keeps", keys({"n", "Enter"}), 3}, Case{"N keeps", keys({"N", "Enter"}), 3},
                        Case{"Esc keeps", keys({"Esc"}), 3}, Case{"x asks again", keys({"x", "Enter", "n", "Enter"}), 3},
                        Case{"a deletes", keys({"a", "Enter"}), 2}, Case{"A deletes", keys({"A", "Enter"}), 2}}) {
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(fresh.star.catalogue, "R CrB       A 5.8  !  B 6.4  !  C 7.1  !");
    fresh.console.addKeys(threeObservations() + keys({"Down", "Del"}) + c.answer);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const EntryScreenState& e = fresh.entry;
    EXPECT_EQ(e.count(), c.count) << c.what;
    const CellGrid& g = fresh.console.screen();
    EXPECT_EQ(g.text(17, 47, 21), std::string(21, ' ')) << c.what << ": box erased";
    EXPECT_EQ(g.text(19, 43, 8), c.count == 3 ? "  3 odh." : "  2 odh.") << c.what;
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 5) << c.what;
    // With the second observation gone, the third, timed 2230, takes its place. The cursor stays
    // on row 6 and highlights it.
    if (c.count == 2) {
      EXPECT_EQ(e.observations[FIRST_LIST_POSITION + 1].utText, "2230") << c.what << ": the third moved up";
      EXPECT_EQ(fresh.view.cursorRow, 6) << c.what;
      EXPECT_EQ(g.at(6, 3).bg, LIGHT_GREY) << c.what << ": highlighted";
    }
  }
}

// The question is 21 characters long and starts at column 47, so its answer field opens at column
// 68, where the cursor mark must stand.
TEST_F(EntryScreenTest, DeletionQuestionOnTheScreen) {
  run(threeObservations() + keys({"Del"}));
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(17, 47, 21), "Smazat odhad (A/N)?: ");
  EXPECT_EQ(g.at(16, 45).ch, CHAR_DOUBLE_TOP_LEFT);
  EXPECT_EQ(g.at(17, 68).ch, '_');
  EXPECT_EQ(s.state.shell.helpTopic, 7);
}

TEST_F(EntryScreenTest, DeletingTheOnlyObservationLeavesAnEmptyList) {
  // The last two keys go to a list that is empty by now. Had Del still asked, the help topic would
  // be that of its question, 7, and not 5.
  run(nightHeader() + observation("ss cyg", {"a3v5b"}, "2130") + keys({"Esc", "Del", "a", "Enter", "Del", "o"}));
  EXPECT_EQ(entry.count(), 0);
  EXPECT_EQ(bench.console.screen().text(5, 3, 34), std::string(34, ' '));
  EXPECT_EQ(bench.console.screen().text(19, 43, 8), "  0 odh.");
  EXPECT_EQ(s.state.shell.helpTopic, 5) << "Del and O do nothing now";
}

// The last key, x, is read with the help box open and closes it. The command lines and the status
// line must be on the screen again when the keys run out.
TEST_F(EntryScreenTest, HelpInCommandModeRepaintsTheCommandLinesAndTheStatusLine) {
  run(threeObservations() + keys({"F1", "x"}));
  const CellGrid& help = bench.console.screenAtKey(bench.console.keysRead() - 1);
  EXPECT_EQ(help.text(20, 4, 12), "help line 13") << "topic 5";
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(21, 3, 9), "P=Pripsat");
  EXPECT_EQ(g.text(19, 8, 16), "Zkratka = 'KRA' ");
  EXPECT_EQ(g.text(19, 43, 8), "  3 odh.");
}

// The dialog opens with all three bars filled from the stored observation, although the input is
// still in the first field. Only text 1 of the three estimate texts is shown at this point, in the
// upper case it was stored in.
TEST_F(EntryScreenTest, CorrectionDialog) {
  run(threeObservations() + keys({"o"}));
  const CellGrid& g = bench.console.screen();
  EXPECT_EQ(g.text(10, 52, 13), "Oprava odhadu");
  EXPECT_EQ(g.text(11, 59, 6), "SS Cyg");
  EXPECT_EQ(g.text(13, 50, 5), "A3V5B");
  EXPECT_EQ(g.text(15, 59, 4), "2130");
  EXPECT_EQ(g.at(15, 59), (Cell{'2', LIGHT_GREY, MAIN_COLOR}));
  EXPECT_EQ(s.state.shell.helpTopic, 1);
}

// The first observation starts with A3V5B, B2V6C and A0V. Only texts accepted during the
// correction are stored, so how far the user goes through them decides what remains.
TEST_F(EntryScreenTest, CorrectionOfTheEstimateTexts) {
  struct Case {
    const char* what;
    Keys typed;  // after O and Enter on the first field
    std::vector<std::string> texts;
    const char* ut;
  };
  // Enter on text 1 drops texts 2 and 3, as they were not visited. Emptying text 2 and going on
  // with Tab leaves A3V5B, a gap and A0V, which close up to two texts. Enter on an empty text 1
  // shows the stored A3V5B again, so that case needs five more Backspaces before a2v6b. After Up
  // from the time the input is back on text 1, and Tab adds the second.
  const Case cases[] = {
      {"Enter on text 1 keeps only text 1", keys({"Enter", "Enter"}), {"A3V5B"}, "2130"},
      {"Tab, Tab, Enter on text 3 keeps all three", keys({"Tab", "Tab", "Enter", "Enter"}),
       {"A3V5B", "B2V6C", "A0V"}, "2130"},
      {"Tab to the third keeps all three", keys({"Tab", "Tab", "Tab", "Enter"}), {"A3V5B", "B2V6C", "A0V"}, "2130"},
      {"a new text 1 and a new time",
       keys({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "a1v7b", "Enter", "Backspace",
             "Backspace", "Backspace", "Backspace", "2245", "Enter"}),
       {"A1V7B"}, "2245"},
      {"text 2 emptied by Enter", keys({"Tab", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Enter", "Enter"}),
       {"A3V5B"}, "2130"},
      {"an empty text 2 in the middle closes up",
       keys({"Tab", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Tab", "Tab", "Enter"}),
       {"A3V5B", "A0V"}, "2130"},
      {"an empty text 1 takes text 2",
       keys({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Tab", "Enter", "Enter"}),
       {"B2V6C"}, "2130"},
      {"Enter on an empty text 1 is refused",
       keys({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Enter", "Backspace", "Backspace",
             "Backspace", "Backspace", "Backspace", "a2v6b", "Enter", "Enter"}),
       {"A2V6B"}, "2130"},
      {"up from the time goes back to the estimates", keys({"Enter", "Up", "Tab", "Enter", "Enter"}),
       {"A3V5B", "B2V6C"}, "2130"},
      {"cursor left from text 2", keys({"Tab", "Left", "Enter", "Enter"}), {"A3V5B"}, "2130"},
  };
  for (const Case& c : cases) {
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(fresh.star.catalogue, "R CrB       A 5.8  !  B 6.4  !  C 7.1  !");
    fresh.console.addKeys(threeObservations() + keys({"o", "Enter"}) + c.typed);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const ObservationRecord& r = fresh.entry.observations[FIRST_LIST_POSITION];
    std::vector<std::string> got;
    for (size_t k = 1; k <= 5; ++k) {
      if (!r.estimates[k].empty()) got.push_back(r.estimates[k]);
    }
    EXPECT_EQ(got, c.texts) << c.what;
    EXPECT_EQ(r.utText, c.ut) << c.what;
    EXPECT_EQ(fresh.entry.count(), 3) << c.what;
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 5) << c.what << ": back in the key loop";
    const CellGrid& g = fresh.console.screen();
    // The bar on row 25 is one blank, up to 75 characters of the output line and blanks to column
    // 80. The expected text is padded to 75, so leftovers of a longer line would be noticed.
    EXPECT_EQ(g.text(25, 2, 75), r.outputLine.substr(0, 75) + std::string(75 - std::min<size_t>(75, r.outputLine.size()), ' '))
        << c.what;
    EXPECT_EQ(g.at(25, 1), (Cell{' ', BLUE, LIGHT_GREY})) << c.what;
    EXPECT_EQ(g.at(25, 80), (Cell{' ', BLUE, LIGHT_GREY})) << c.what;
    EXPECT_EQ(g.at(5, 3).bg, LIGHT_GREY) << c.what << ": its row still highlighted";
  }
}

// Esc is pressed in the star field, in text 1 after a change and in the time field after a change.
// The record is written once the time has been accepted, so none of these may touch it: the time,
// text 1 and even the unvisited text 3 stay.
TEST_F(EntryScreenTest, CorrectionLeftWithEscKeepsTheObservation) {
  for (const Keys& typed : {keys({"Esc"}), keys({"Enter", "Backspace", "Backspace", "a9v1b", "Esc"}),
                            keys({"Enter", "Enter", "Backspace", "Backspace", "2359", "Esc"})}) {
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(fresh.star.catalogue, "R CrB       A 5.8  !  B 6.4  !  C 7.1  !");
    fresh.console.addKeys(threeObservations() + keys({"o"}) + typed);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const ObservationRecord& r = fresh.entry.observations[FIRST_LIST_POSITION];
    EXPECT_EQ(r.utText, "2130");
    EXPECT_EQ(r.estimates[1], "A3V5B");
    EXPECT_EQ(r.estimates[3], "A0V");
    EXPECT_EQ(fresh.console.screen().at(12, 50), (Cell{' ', MAIN_COLOR, MAIN_COLOR}));
    EXPECT_EQ(fresh.s.state.shell.helpTopic, 5);
  }
}

// Command N opens the header dialog with both fields empty and, once it is accepted, goes straight
// on to typing. The new observation joins the same batch, which makes four, while the header in
// force and the status line change to PAV and the new night.
TEST_F(EntryScreenTest, NewNightWithAnotherObserver) {
  const Keys before = threeObservations() + keys({"n"});
  run(before + keys({"pav", "Enter", "2000 10 16", "Enter", "a", "Enter"}) +
      observation("ss cyg", {"a3v5b"}, "0115") + keys({"Esc"}));
  const CellGrid& dialog = bench.console.screenAtKey(before.size());
  EXPECT_EQ(dialog.text(10, 53, 9), "Dalsi noc");
  EXPECT_EQ(dialog.text(12, 65, 3), "_" + std::string(2, static_cast<char>(CHAR_FULL_BLOCK))) << "no defaults";
  EXPECT_EQ(dialog.text(14, 63, 10), std::string(10, static_cast<char>(CHAR_FULL_BLOCK)));
  EXPECT_EQ(entry.count(), 4);
  EXPECT_EQ(entry.observer, "PAV");
  EXPECT_EQ(entry.headerDate, "2000 10 16");
  EXPECT_EQ(obs(1).utText, "2130") << "the observations before stay";
  EXPECT_EQ(bench.console.screen().text(19, 8, 34), "Zkratka = 'PAV'  Datum: 2000 10 16");
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

TEST_F(EntryScreenTest, HeaderCorrectionShowsTheHeaderAndNPutsItBack) {
  // Down puts the cursor on the second observation before R, so that both the plain row 6 in the
  // dialog and the later return to row 5 can be seen.
  const Keys before = threeObservations() + keys({"Down", "r"});
  // The a accepts the header typed as PAV and 2000 10 16; the n answers the question that follows
  // it and turns the correction down.
  run(before + keys({"Backspace", "Backspace", "Backspace", "pav", "Enter", "Backspace", "6", "Enter", "a", "Enter"}) +
      keys({"n", "Enter"}));
  const CellGrid& dialog = bench.console.screenAtKey(before.size());
  EXPECT_EQ(dialog.text(10, 51, 15), "Oprava hlavicky");
  EXPECT_EQ(dialog.text(12, 65, 3), "KRA");
  EXPECT_EQ(dialog.text(14, 63, 10), "2000 10 15");
  EXPECT_EQ(dialog.at(6, 3).bg, MAIN_COLOR) << "the current observation drawn plain";
  // N: the old header is put back whole for the next observations.
  EXPECT_EQ(entry.observer, "KRA");
  EXPECT_EQ(entry.headerDate, "2000 10 15");
  EXPECT_EQ(entry.dayText, "15");
  // The number is checked beside the text: the header holds the day in both forms, and putting
  // back one without the other would leave them in conflict.
  EXPECT_FLOAT_EQ(entry.day, 15);
  EXPECT_EQ(obs(2).utText, "2200");
  EXPECT_EQ(s.state.shell.helpTopic, 5) << "command mode";
  EXPECT_EQ(bench.view.cursorRow, 5) << "with its arrival steps";
  EXPECT_EQ(bench.console.screen().text(19, 8, 34), "Zkratka = 'KRA'  Datum: 2000 10 15");
}

// The proposed name is od, the observer and .dat. It takes the nine columns from 49 on, so the
// cursor mark stands in the tenth. Esc wipes the box, writes no file and returns by way of the
// arrival steps, which highlight the row again.
TEST_F(EntryScreenTest, OutputQuestionProposesTheObserversFile) {
  const Keys before = threeObservations() + keys({"v"});
  run(before + keys({"Esc"}));
  const CellGrid& g = bench.console.screenAtKey(before.size());
  EXPECT_EQ(g.text(3, 48, 19), "Do jakeho souboru? ");
  EXPECT_EQ(g.at(3, 48), (Cell{'D', LIGHT_GREY, RED}));
  EXPECT_EQ(g.text(4, 49, 10), "odKRA.dat_");
  EXPECT_EQ(g.at(2, 45), (Cell{CHAR_DOUBLE_TOP_LEFT, YELLOW, RED}));
  EXPECT_EQ(g.at(5, 3).bg, MAIN_COLOR) << "the current observation drawn plain";
  EXPECT_EQ(s.state.shell.helpTopic, 5);
  EXPECT_EQ(bench.console.screen().at(3, 48), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << "box erased";
  EXPECT_EQ(bench.console.screen().at(5, 3).bg, LIGHT_GREY) << "arrival: highlighted again";
}

TEST_F(EntryScreenTest, EscOnAnEmptyListSkipsTheSaveQuestion) {
  // The three Escs leave the entry dialog, command mode and the mode choice in turn. A save
  // question would use up the third one, and the run would end for want of keys with false.
  EXPECT_TRUE(run(nightHeader() + keys({"Esc", "Esc", "Esc"})));
  EXPECT_EQ(s.state.shell.helpScreen, HelpScreen::NONE);
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

TEST_F(EntryScreenTest, HeaderDateRefusedIsAskedAgainAndNeverTakesEffect) {
  // Missing separators, wrong separators with short parts, a year too early, month 13, month 00
  // and day 32: each must be refused.
  for (const char* refusedDate : {"20001015", "2000-1-5", "1899 12 31", "2000 13 01", "2000 00 10", "2000 01 32"}) {
    ScreenSession fresh;
    fresh.entry.headerDate = "1999 05 06";
    fresh.entry.year = 1999;
    fresh.entry.month = 5;
    fresh.entry.day = 6;
    // The key right after this script, x, is read with the message on the screen and closes it.
    // The next, Esc, is read in the date field, which must be empty again, and it cancels the
    // header.
    const Keys before = keys({"n", "kra", "Enter", refusedDate, "Enter"});
    fresh.console.addKeys(before + keys({"x", "Esc"}));
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const CellGrid& message = fresh.console.screenAtKey(before.size());
    EXPECT_EQ(message.text(5, 42, 34), "Datum neodpovida pozadovanemu for-") << refusedDate;
    const CellGrid& again = fresh.console.screenAtKey(before.size() + 1);
    EXPECT_EQ(again.text(14, 63, 1), "_") << refusedDate << ": the date field asked again, empty";
    // Cancelled after the refusal: the header keeps the date it had.
    const EntryScreenState& e = fresh.entry;
    // A date that passes its check takes effect at once, even if the header is then answered with
    // N. A refused one must leave the text and the numbers of the old date as they were.
    EXPECT_EQ(e.headerDate, "1999 05 06") << refusedDate;
    EXPECT_FLOAT_EQ(e.month, 5) << refusedDate;
    EXPECT_FLOAT_EQ(e.day, 6) << refusedDate;
    EXPECT_FALSE(fresh.s.files.expectingFailure());
  }
}

// A name the catalogue lacks is refused the first time and taken when the same name comes again.
// The comparison ignores case, and the spelling typed last is kept. ToSaMy and cursor up both
// stand for the name just refused, so they count as its second typing.
TEST_F(EntryScreenTest, HeaderStarFoundOrTakenAsUnlistedOnItsSecondTyping) {
  struct Case {
    const char* what;
    Keys typed;  // the star field and what follows up to the question's answer
    int messages;
    const char* currentStar;
    bool unlisted;
  };
  // With two unlisted names, yy aql is refused in its turn because it differs from xx aql, which
  // makes two messages. An empty name is refused like an unknown one, but a catalogue name typed
  // after it needs no repetition.
  const Case cases[] = {
      {"a catalogue name in lower case", keys({"ss cyg", "Enter", "a", "Enter"}), 0, "SS Cyg", false},
      {"an unlisted name typed twice, in another case", keys({"xx aql", "Enter", "k", "XX Aql", "Enter", "a", "Enter"}), 1,
       "XX Aql", true},
      {"an unlisted name, then ToSaMy", keys({"xx aql", "Enter", "k", "ToSaMy", "Enter", "a", "Enter"}), 1, "xx aql",
       true},
      {"two different unlisted names", keys({"xx aql", "Enter", "k", "yy aql", "Enter", "k", "yy aql", "Enter", "a", "Enter"}), 2,
       "yy aql", true},
      {"an empty name", keys({"Enter", "k", "ss cyg", "Enter", "a", "Enter"}), 1, "SS Cyg", false},
      {"cursor up recalls the name typed last", keys({"xx aql", "Enter", "k", "Up", "Enter", "a", "Enter"}), 1, "xx aql",
       true},
  };
  for (const Case& c : cases) {
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    fresh.console.addKeys(keys({"h", "kra", "Enter"}) + c.typed);
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const EntryScreenState& e = fresh.entry;
    EXPECT_EQ(e.currentStar, c.currentStar) << c.what;
    EXPECT_EQ(e.unlistedStarAccepted, c.unlisted) << c.what;
    EXPECT_EQ(fresh.console.screen().text(10, 52, 13), "Zadani odhadu") << c.what << ": the header was taken";
    int messages = 0;
    for (size_t i = 0; i < fresh.console.keysRead(); ++i) {
      // Each message stays for a single key read, the k that closes it, so the number of screens
      // showing its first line equals the number of messages.
      messages += fresh.console.screenAtKey(i).text(5, 42, 31) == "Zadana hvezda nebyla nalezena v";
    }
    EXPECT_EQ(messages, c.messages) << c.what;
  }
}

TEST_F(EntryScreenTest, UnlistedStarByNightHoldsForItsObservationOnly) {
  // XX Aql is not in the catalogue: typed twice it is taken, its estimates cannot name
  // comparison stars by letters (there are none), numbers pass.
  const Keys first = nightHeader() + keys({"xx aql", "Enter", "k", "xx aql", "Enter", "a3v5b", "Enter"});
  const Keys second = keys({"k", "85-3v2-90", "Enter", "2130", "Enter"});
  // The next unlisted name is refused at its first typing: nothing was left accepted.
  const Keys third = keys({"yy aql", "Enter"});
  // The script is cut into parts so that their lengths give the keys at which the messages stand:
  // the estimate's after the first part, the second star's after all three.
  run(first + second + third + keys({"k"}));
  ASSERT_EQ(entry.count(), 1);
  EXPECT_EQ(obs(1).firstColumn, "xx aql");
  EXPECT_EQ(texts(1), (std::vector<std::string>{"85-3V2-90"}));
  EXPECT_EQ(bench.console.screenAtKey(first.size()).text(5, 42, 32), "Format odhadu neodpovida formatu")
      << "letters refused for an unlisted star";
  EXPECT_EQ(bench.console.screenAtKey(first.size() + second.size() + third.size()).text(5, 42, 31),
            "Zadana hvezda nebyla nalezena v");
  // By night the acceptance ends with its observation. If it lasted, yy aql or a misspelt name
  // could pass without being asked for again.
  EXPECT_FALSE(entry.unlistedStarAccepted);
}

// The refused name is remembered as the star typed last. ToSaMy is replaced by it before the
// lookup, so the record holds xx aql and not the keyword.
TEST_F(EntryScreenTest, ToSaMyAfterARefusedNameTakesItAsUnlisted) {
  run(nightHeader() + keys({"xx aql", "Enter", "k", "ToSaMy", "Enter", "85-3v2-90", "Enter", "2130", "Enter", "Esc"}));
  ASSERT_EQ(entry.count(), 1);
  EXPECT_EQ(obs(1).firstColumn, "xx aql");
}

// The second observation types the keyword and the third recalls the name with Up. Both get R CrB,
// the catalogue's spelling, although r crb was typed.
TEST_F(EntryScreenTest, ToSaMyAndCursorUpGiveTheStarTypedLast) {
  run(nightHeader() + observation("r crb", {"a1v1b"}, "2130") + observation("ToSaMy", {"a1v1b"}, "2140") +
      keys({"Up", "Enter", "a1v1b", "Enter", "2150", "Enter", "Esc"}));
  ASSERT_EQ(entry.count(), 3);
  EXPECT_EQ(obs(2).firstColumn, "R CrB");
  EXPECT_EQ(obs(3).firstColumn, "R CrB");
}

TEST_F(EntryScreenTest, CorrectionOfAnExtendedObservationGoesStraightToTheTime) {
  // An Argelander observation in the list, as the extended formats will store it.
  entry.entryMode = EntryMode::BY_NIGHT;
  // The correction puts the header stored in the record in force while it runs, so the record
  // below carries an observer and a date of its own as well.
  entry.observer = "KRA";
  entry.headerDate = "2000 10 15";
  ObservationRecord& r = entry.observations[FIRST_LIST_POSITION];
  r.firstColumn = "SS Cyg";
  r.utText = "2130";
  r.estimates[1] = "A3";
  r.estimates[2] = "V5B";
  r.kind = ObservationKind::ARGELANDER;
  r.outputLine = "SS Cyg    2451833.396   8.80";
  r.headerObserver = "KRA";
  r.headerDate = "2000 10 15";
  entry.nextFreeRow = FIRST_LIST_POSITION + 1;
  // correctObservation is called directly, without command mode, and finds its record through the
  // cursor, which must therefore be placed by hand.
  bench.view.cursorRow = FIRST_LIST_ROW;
  // A copy, whereas r refers to the record in the list and would show any change made to it.
  const ObservationRecord before = r;
  // Enter leaves the star field for the time. Up has no estimate texts to go back to here, so each
  // one opens the time field again. The last Enter accepts the time and Esc leaves the extended
  // menu.
  bench.console.addKeys(keys({"Enter", "Up", "Up", "Enter", "Esc"}));
  EXPECT_EQ(correctObservation(s, bench.pieces), CorrectionEnd::COMMAND_MODE) << "the extended menu left with Esc";
  for (size_t i = 1; i <= 3; ++i) {
    const CellGrid& g = bench.console.screenAtKey(i);
    // The field starts at column 59, so the four characters of 2130 put the cursor mark at column
    // 63.
    EXPECT_EQ(g.at(15, 63).ch, '_') << i << ": the time field, its text 2130 before the mark";
  }
  EXPECT_EQ(r.utText, before.utText);
  EXPECT_EQ(r.estimates, before.estimates);
  EXPECT_EQ(r.kind, ObservationKind::ARGELANDER);
  EXPECT_EQ(r.outputLine, before.outputLine);
  // All five keys must have been used; a field skipped or asked twice would change the number.
  EXPECT_EQ(bench.console.keysLeft(), 0u);
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

TEST_F(EntryScreenTest, ANewBatchBeginsEmptyWithTheDefaultsTheLastHeaderCorrectionLeft) {
  // R leaves the observer and the date in the defaults; the batch ends without saving.
  const Keys before = threeObservations() + keys({"r", "Esc", "Esc", "Enter", "n"});
  run(before + keys({"Enter", "Enter", "a", "Enter"}) + observation("ss cyg", {"a3v5b"}, "2330") + keys({"Esc"}));
  const CellGrid& header = bench.console.screenAtKey(before.size());
  EXPECT_EQ(header.text(10, 48, 21), "Pozorovani podle noci");
  EXPECT_EQ(header.text(12, 65, 3), "KRA");
  EXPECT_EQ(header.text(14, 63, 10), "2000 10 15");
  // Four keys accept the offered header: Enter, Enter, a, Enter. The screen after them is the
  // empty list of the new batch.
  const CellGrid& fresh = bench.console.screenAtKey(before.size() + 4);
  EXPECT_EQ(fresh.text(19, 2, 6), " 1/1  ");
  EXPECT_EQ(fresh.text(19, 43, 8), "  0 odh.");
  EXPECT_EQ(fresh.text(5, 3, 34), std::string(34, ' '));
  ASSERT_EQ(entry.count(), 1);
  EXPECT_EQ(obs(1).utText, "2330");
  EXPECT_EQ(obs(1).kind, ObservationKind::STANDARD);
  // The batch before had a second observation in this place; an empty time shows that the record
  // was cleared and not just the count.
  EXPECT_TRUE(obs(2).utText.empty()) << "nothing left of the batch before";
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

// R leaves its defaults for the next batch; a batch of the other mode offers the observer
// alone: a date in the star's field, or a star in the date's, would take what is typed
// after it and be refused.
TEST_F(EntryScreenTest, ANewBatchOfTheOtherModeIsNotOfferedTheDefaultsOfThisOne) {
  struct Case {
    const char* what;
    Keys batch;        // a batch with one observation, left in command mode
    const char* mode;  // the other mode's key
    const char* typed;
    // Points to the member of the entry state that must hold the second header field: the star or
    // the date, depending on the mode.
    std::string EntryScreenState::*taken;
    const char* expected;
  };
  const Case cases[] = {
      {"by night, then by star", nightHeader() + observation("ss cyg", {"a3v5b"}, "2130") + keys({"Esc"}), "h",
       "r crb", &EntryScreenState::currentStar, "R CrB"},
      {"by star, then by night", starHeader("ss cyg") + observation("2000 10 15", {"a3v5b"}, "2130") + keys({"Esc"}),
       "n", "2000 10 16", &EntryScreenState::headerDate, "2000 10 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(fresh.star.catalogue, "R CrB       A 5.8  !  B 6.4  !  C 7.1  !");
    fresh.ui.enableHelpKey(false);
    // R cancelled, the batch ended without saving, the other mode chosen.
    const Keys before = c.batch + keys({"r", "Esc", "Esc", "Enter", c.mode});
    // The first Enter takes the observer offered. The second field must be empty by then, since
    // the typed text would otherwise go behind the old default.
    fresh.console.addKeys(before + keys({"Enter", c.typed, "Enter", "a", "Enter"}));
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const CellGrid& header = fresh.console.screenAtKey(before.size());
    EXPECT_EQ(header.text(12, 65, 3), "KRA");
    // The input is in the observer field at this moment, so the second bar carries no cursor mark
    // and consists of filler characters alone.
    EXPECT_EQ(header.text(14, 63, 11), std::string(11, static_cast<char>(CHAR_FULL_BLOCK))) << "an empty bar";
    EXPECT_EQ(fresh.entry.*c.taken, c.expected);
    EXPECT_EQ(fresh.console.screen().text(10, 52, 13), "Zadani odhadu") << "the header was accepted";
  }
}

// Both observations are typed under different headers, then the first is corrected with three
// Enters that change nothing. It must be computed and stored with SS Cyg and KRA, though R CrB and
// PAV are in force.
TEST_F(EntryScreenTest, ACorrectionByStarKeepsTheStarAndObserverItWasTypedUnder) {
  run(starHeader("ss cyg") + observation("2000 10 15", {"a3v5b"}, "2130") + keys({"Esc", "n"}) +
      keys({"pav", "Enter", "r crb", "Enter", "a", "Enter"}) + observation("2000 10 16", {"a1v1b"}, "0100") +
      keys({"Esc", "Home", "o", "Enter", "Enter", "Enter"}));
  ASSERT_EQ(entry.count(), 2);
  // SS Cyg has A at 8.5 and B at 9.3, so A3V5B gives 8.5 + 3/8 * 0.8 = 8.80. With the stars of R
  // CrB, 5.8 and 6.4, the same text would give about 6.03. The time 21:30 is 0.896 of the day.
  EXPECT_EQ(obs(1).outputLine, "SS Cyg    2451833.396   8.80      2000-10-15.896      KRA       A3V5B");
  EXPECT_EQ(obs(2).outputLine.substr(0, 6), "R CrB ");
  // The header of the corrected observation was borrowed for the correction; afterwards the one
  // begun with N is back, in the state and on the status line.
  EXPECT_EQ(entry.currentStar, "R CrB") << "the header in force afterwards";
  EXPECT_EQ(entry.observer, "PAV");
  EXPECT_EQ(bench.console.screen().text(19, 8, 33), "Zkratka = 'PAV'  Hvezda: R CrB   ");
}

}  // namespace
}  // namespace zorlog
