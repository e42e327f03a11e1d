// The list page, its indicator, the status line and the highlight on the screen.
#include "entry/screens/observation_list_view.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "common/ui.h"
#include "platform/scripted_console.h"

namespace zorlog {
namespace {

// Paints into the grid of a Ui over a scripted console. The order of the members matters: `sound`
// is built from `console`, and `ui` from both.
struct ListTest : ::testing::Test {
  ScriptedConsole console;
  ConsoleSound sound{console, false};
  Ui ui{console, sound};
  EntryScreenState entry;
  ListView view;

  // Gives every cell known colours and a blank. The tests that loop over whole rows call it again,
  // so that no text of the case before can stand in for a missing one.
  void SetUp() override {
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    ui.clearScreen();
  }
  // Writes the records directly, without the storing step. nextFreeRow is the position after the
  // last record, so count() gives `count`. Records beyond that are not emptied; the loops below
  // avoid the question, as their counts never fall.
  void fill(int count) {
    for (int i = 0; i < count; ++i) {
      ObservationRecord& r = entry.observations[FIRST_LIST_POSITION + i];
      char line[64];
      // The format gives 34 characters, the length of a list line: the first is "STAR001     21 30
      // 8.00  A3V5B   ". The magnitude stays five wide up to the 496th, which has 12.95.
      std::snprintf(line, sizeof line, "STAR%03d     21 30  %5.2f  A3V5B   ", i + 1, 8.0 + i / 100.0);
      r.listLine = std::string(line).substr(0, LIST_LINE_LENGTH);
      r.outputLine = "OUT" + std::to_string(i + 1);
    }
    entry.nextFreeRow = FIRST_LIST_POSITION + count;
  }
  std::string at(int row, int col, int length) { return ui.grid().text(row, col, length); }
};

TEST_F(ListTest, PageShowsItsThirteenPositionsAndBlanksTheRest) {
  fill(15);
  // Page 1 starts at position 18, so rows 5 and 6 take the fourteenth and fifteenth observation
  // and rows 7..17 are blank.
  view.page = 1;
  showPage(ui, entry, view);
  EXPECT_EQ(at(5, 3, 7), "STAR014");
  EXPECT_EQ(at(6, 3, 7), "STAR015");
  EXPECT_EQ(at(7, 3, LIST_LINE_LENGTH), std::string(LIST_LINE_LENGTH, ' '));
  EXPECT_EQ(at(19, 2, 6), " 2/2  ");
  EXPECT_EQ(ui.grid().at(5, 3), (Cell{'S', LIGHT_GREY, MAIN_COLOR}));
}

TEST_F(ListTest, ShorterIndicatorCoversALongerOne) {
  fill(130);
  view.page = 9;
  showPage(ui, entry, view);
  EXPECT_EQ(at(19, 2, 6), "10/11 ");
  // The page number is set right in two columns, so " 1/11" is as long as "10/11" and its leading
  // blank has to cover the old 1.
  view.page = 0;
  showPage(ui, entry, view);
  EXPECT_EQ(at(19, 2, 6), " 1/11 ");
}

// Row 19 as a whole: the indicator, from ten pages on with its whole count, never runs
// into the status line.
TEST_F(ListTest, IndicatorAndStatusLineStandApart) {
  struct Case {
    int count, page;
    const char* row;  // row 19 from column 2
  };
  // The expected totals are count / 13 + 1, so a full last page already counts the one that the
  // next observation will open: 13 gives 2, 116 gives 9, 117 gives 10 and 496 gives 39.
  for (const Case& c : {Case{13, 0, " 1/2  Zkratka = 'KRA'  Datum: 2024 03 15  13 odh."},
                        Case{116, 8, " 9/9  Zkratka = 'KRA'  Datum: 2024 03 15 116 odh."},
                        Case{117, 0, " 1/10 Zkratka = 'KRA'  Datum: 2024 03 15 117 odh."},
                        Case{117, 9, "10/10 Zkratka = 'KRA'  Datum: 2024 03 15 117 odh."},
                        Case{496, 38, "39/39 Zkratka = 'KRA'  Datum: 2024 03 15 496 odh."}}) {
    SetUp();
    fill(c.count);
    view.page = c.page;
    entry.observer = "KRA";
    entry.headerDate = "2024 03 15";
    showPage(ui, entry, view);
    showStatusLine(ui, entry);
    const std::string expected = c.row;
    EXPECT_EQ(at(19, 2, static_cast<int>(expected.size())), expected) << c.count << " on page " << c.page;
  }
}

// The arrow at the foot of the list's right side stands while observations follow below
// the page shown; on the last page the frame's line is there.
TEST_F(ListTest, ArrowDownOnlyWhileObservationsFollowBelow) {
  struct Case {
    int count, page;
    unsigned char mark;
  };
  // The case with 130 observations on page 8 looks at position 13 * 9 + 5 = 122, which is used; on
  // page 9 it is 135, the next free one. The screen is not cleared between cases, so the frame's
  // line must also replace the arrow of the case before.
  for (const Case& c : {Case{13, 0, CHAR_DOUBLE_VERTICAL}, Case{14, 0, CHAR_ARROW_DOWN},
                        Case{14, 1, CHAR_DOUBLE_VERTICAL}, Case{130, 8, CHAR_ARROW_DOWN},
                        Case{130, 9, CHAR_DOUBLE_VERTICAL}, Case{130, 0, CHAR_ARROW_DOWN}}) {
    fill(c.count);
    view.page = c.page;
    showPage(ui, entry, view);
    EXPECT_EQ(ui.grid().at(17, 38), (Cell{c.mark, LIGHT_GREY, MAIN_COLOR})) << c.count << " on page " << c.page;
  }
}

TEST_F(ListTest, StatusLineByNightAndByStar) {
  struct Case {
    const char* observer;
    EntryMode mode;
    int count;
    const char* text;  // row 19 from column 8
  };
  // A single letter is padded to two inside the quotes, so the blanks after it end at column 24,
  // just before the date.
  for (const Case& c : {
           Case{"K", EntryMode::BY_NIGHT, 0, "Zkratka = 'K '   Datum: 2000 10 15   0 odh."},
           // the three blanks after a three-letter observer reach column 25, which the date takes
           Case{"KRA", EntryMode::BY_NIGHT, 7, "Zkratka = 'KRA'  Datum: 2000 10 15   7 odh."},
           Case{"AB", EntryMode::BY_STAR, 496, "Zkratka = 'AB'   Hvezda: R CrB     496 odh."},
       }) {
    SetUp();
    entry.observer = c.observer;
    entry.entryMode = c.mode;
    entry.headerDate = "2000 10 15";
    entry.currentStar = "R CrB";
    // The status line needs only the count, so no records are filled in.
    entry.nextFreeRow = FIRST_LIST_POSITION + c.count;
    showStatusLine(ui, entry);
    const std::string expected = c.text;
    EXPECT_EQ(at(19, 8, static_cast<int>(expected.size())), expected);
  }
}

TEST_F(ListTest, HighlightShowsTheOutputLineOnTheBottomRow) {
  fill(3);
  const std::string longLine = std::string("2451834.0417") + std::string(78, 'x');  // 90 characters
  entry.observations[6].outputLine = longLine;
  view.cursorRow = 6;
  highlightObservation(ui, entry, view);
  EXPECT_EQ(ui.grid().at(6, 3), (Cell{'S', BLUE, LIGHT_GREY}));
  EXPECT_EQ(at(25, 1, 1), " ");
  // Of the 90 characters the first 74 stand in columns 2..75, the dots follow in 76..78, and the
  // last two columns are blank.
  EXPECT_EQ(at(25, 2, 74), longLine.substr(0, 74));
  EXPECT_EQ(at(25, 76, 3), "...");
  EXPECT_EQ(at(25, 79, 2), "  ");
  // Had the write to the last column of row 25 scrolled the screen, the output line would now
  // stand on row 24.
  EXPECT_EQ(at(24, 1, 3), "   ") << "nothing is written beyond row 25";

  view.cursorRow = 5;
  highlightObservation(ui, entry, view);
  EXPECT_EQ(at(25, 1, 6), " OUT1 ");
  // " OUT1" takes columns 1..5, so the long line shown before must be blanked from column 6 to 80.
  EXPECT_EQ(at(25, 7, 74), std::string(74, ' ')) << "the rest of the row is blanked";

  unhighlightObservation(ui, entry, view);
  EXPECT_EQ(ui.grid().at(5, 3), (Cell{'S', LIGHT_GREY, MAIN_COLOR}));
}

TEST_F(ListTest, EndingABatchEmptiesEveryUsedPosition) {
  fill(20);
  // A kind other than STANDARD, so that the loop below can tell a reset record from one whose
  // texts alone were emptied.
  entry.observations[10].kind = ObservationKind::CCD;
  entry.observations[10].estimates[2] = "A3V5B";
  view.page = 1;
  endBatch(entry, view);
  EXPECT_EQ(entry.count(), 0);
  EXPECT_EQ(view.page, 0);
  // Goes over every position from 0, not just the twenty used ones; ASSERT stops at the first that
  // fails instead of reporting hundreds.
  for (int p = 0; p <= LAST_LIST_POSITION; ++p) {
    ASSERT_TRUE(entry.observations[p].listLine.empty());
    ASSERT_TRUE(entry.observations[p].outputLine.empty());
    ASSERT_EQ(entry.observations[p].kind, ObservationKind::STANDARD);
  }
  showPage(ui, entry, view);
  EXPECT_EQ(at(19, 2, 4), " 1/1");
}

}  // namespace
}  // namespace zorlog
