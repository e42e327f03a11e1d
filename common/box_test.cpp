/*
 * Draws boxes, field bars and the cursor mark through a Ui on a scripted console, then reads the
 * cells back from the Ui's grid. Where it matters what a drawing leaves alone, the screen is first
 * covered with 'x', so an untouched cell can be told from a painted one. Rows and columns count
 * from 1, and the box edges given to drawBox belong to the box.
 */
#include "common/box.h"

#include <gtest/gtest.h>

#include "common/colors.h"
#include "platform/scripted_console.h"
#include "platform/terminal_console.h"

namespace zorlog {
namespace {

struct BoxTest : ::testing::Test {
  // The order of these members matters: sound is built on console, and ui on both.
  ScriptedConsole console;
  ConsoleSound sound{console, false};
  Ui ui{console, sound};

  void fillWithText() {
    ui.setColor(LIGHT_GREY, BLUE);
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
      // Each row is positioned anew, so the fill does not depend on where writing in the last
      // column leaves the cursor.
      ui.moveTo(r, 1);
      ui.writeText(std::string(SCREEN_COLUMNS, 'x'));
    }
  }
  const Cell& cell(int r, int c) { return ui.grid().at(r, c); }
};

TEST_F(BoxTest, FrameHasDoubleLinesAndCorners) {
  drawBox(ui, 7, 25, 17, 55, BLACK, LIGHT_GREY);
  EXPECT_EQ(cell(7, 25).ch, CHAR_DOUBLE_TOP_LEFT);
  EXPECT_EQ(cell(7, 55).ch, CHAR_DOUBLE_TOP_RIGHT);
  EXPECT_EQ(cell(17, 25).ch, CHAR_DOUBLE_BOTTOM_LEFT);
  EXPECT_EQ(cell(17, 55).ch, CHAR_DOUBLE_BOTTOM_RIGHT);
  // Between the corners at 25 and 55 lie 55 - 25 - 1 = 29 edge characters, columns 26 to 54.
  for (int c = 26; c <= 54; ++c) {
    EXPECT_EQ(cell(7, c).ch, CHAR_DOUBLE_HORIZONTAL);
    EXPECT_EQ(cell(17, c).ch, CHAR_DOUBLE_HORIZONTAL);
  }
  for (int r = 8; r <= 16; ++r) {
    EXPECT_EQ(cell(r, 25).ch, CHAR_DOUBLE_VERTICAL);
    EXPECT_EQ(cell(r, 55).ch, CHAR_DOUBLE_VERTICAL);
  }
  EXPECT_EQ(cell(7, 25), (Cell{CHAR_DOUBLE_TOP_LEFT, BLACK, LIGHT_GREY}));
}

// Which boxes fill their interior: any background but blue fills in that background; on
// blue only a blue-on-blue box fills (and wipes), any other colour draws the frame alone.
TEST_F(BoxTest, FillRules) {
  struct Case {
    int fg, bg;
    bool filled;
  };
  // Colour 1 is blue: 7/1 and 14/1 must leave the x's standing, while 1/1 fills like the other
  // grounds.
  for (const Case& k : {Case{7, 5, true}, Case{0, 7, true}, Case{7, 4, true}, Case{7, 1, false}, Case{14, 1, false},
                        Case{1, 1, true}}) {
    // Covered afresh for each case, since the boxes share one rectangle and an earlier filling
    // would hide a missing one.
    fillWithText();
    drawBox(ui, 4, 40, 8, 78, k.fg, k.bg);
    SCOPED_TRACE(testing::Message() << "box " << k.fg << "/" << k.bg);
    for (int r = 5; r <= 7; ++r) {
      for (int c = 41; c <= 77; ++c) {
        if (k.filled) {
          // ASSERT stops at the first wrong cell instead of reporting up to 3 x 37 = 111 of them.
          ASSERT_EQ(cell(r, c), (Cell{' ', static_cast<uint8_t>(k.bg), static_cast<uint8_t>(k.bg)}));
        } else {
          ASSERT_EQ(cell(r, c).ch, 'x');
        }
      }
    }
    EXPECT_EQ(cell(5, 40).ch, CHAR_DOUBLE_VERTICAL);
    EXPECT_EQ(cell(5, 79).ch, 'x') << "nothing right of the box";
    EXPECT_EQ(cell(3, 41).ch, 'x') << "nothing above the box";
  }
}

// The filling is blanks in the fill colour on that colour: they look exactly as full blocks
// of that colour would, on a terminal with colours (the whole cell in one colour) and on
// one without (monochromeLook).
TEST_F(BoxTest, TheFillingLooksAsFullBlocksInItsColour) {
  for (int bg = 0; bg <= 7; ++bg) {
    fillWithText();
    // A grey frame on blue would not fill, so blue gets a blue frame to have a filling to compare.
    drawBox(ui, 4, 40, 8, 78, bg == BLUE ? BLUE : LIGHT_GREY, bg);
    SCOPED_TRACE(testing::Message() << "background " << bg);
    const Cell filled = cell(6, 50);
    const Cell block{CHAR_FULL_BLOCK, static_cast<uint8_t>(bg), static_cast<uint8_t>(bg)};
    EXPECT_EQ(filled.fg, filled.bg) << "one colour for the whole cell";
    EXPECT_EQ(filled.bg, bg);
    // The characters differ, a blank against a full block, so the looks are compared and not the
    // cells.
    EXPECT_EQ(monochromeLook(filled), monochromeLook(block));
  }
}

TEST_F(BoxTest, BlueOnBlueLeavesPlainBlueFrameIncluded) {
  fillWithText();
  drawBox(ui, 19, 2, 23, 79, BLUE, BLUE);
  // The loops take in the frame: its line characters are still in the grid, but blue on blue hides
  // them, so colours are checked instead of characters.
  for (int r = 19; r <= 23; ++r) {
    for (int c = 2; c <= 79; ++c) {
      ASSERT_EQ(cell(r, c).fg, BLUE) << r << "," << c;
      ASSERT_EQ(cell(r, c).bg, BLUE) << r << "," << c;
    }
  }
  EXPECT_EQ(cell(19, 1).ch, 'x');
  EXPECT_EQ(cell(24, 2).ch, 'x');
  EXPECT_EQ(ui.foreground(), BLUE);
}

TEST_F(BoxTest, ClearFieldPaintsTheBarAndReturnsToItsStart) {
  fillWithText();
  clearField(ui, 13, 49, 75, LIGHT_GREY, BLUE);
  // The end column is not painted: 49 to 75 gives 75 - 49 = 26 blocks, the last in column 74.
  for (int c = 49; c <= 74; ++c) EXPECT_EQ(cell(13, c), (Cell{CHAR_FULL_BLOCK, BLUE, BLUE}));
  EXPECT_EQ(cell(13, 75).ch, 'x');
  EXPECT_EQ(cell(13, 48).ch, 'x');
  EXPECT_EQ(ui.row(), 13);
  EXPECT_EQ(ui.column(), 49);
  EXPECT_EQ(ui.foreground(), LIGHT_GREY);
  EXPECT_EQ(ui.background(), BLUE);
}

TEST_F(BoxTest, FieldCursorBlinksAndLeavesGreyOnBlue) {
  showFieldCursor(ui, 4, 49);
  EXPECT_EQ(cell(4, 49), (Cell{'_', LIGHT_GREY + BLINK, BLUE}));
  // The blink stays with the mark; text written next must come out in steady grey.
  EXPECT_EQ(ui.foreground(), LIGHT_GREY);
  EXPECT_EQ(ui.background(), BLUE);
  EXPECT_EQ(ui.row(), 5) << "the mark ends with a line end";
}

}  // namespace
}  // namespace zorlog
