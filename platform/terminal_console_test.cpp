// How the screens look on a terminal without colours (the terminal itself is tried in
// tests/terminal_console_test.cpp).
#include "platform/terminal_console.h"

#include <gtest/gtest.h>

namespace zorlog {
namespace {

constexpr std::uint8_t FULL_BLOCK = 219;
constexpr std::uint8_t SHADE = 177;

Cell cell(std::uint8_t ch, std::uint8_t fg, std::uint8_t bg) { return Cell{ch, fg, bg}; }

TEST(MonochromeLookTest, EveryPartOfAScreenLooksUnlikeWhatSurroundsIt) {
  struct Case {
    const char* part;
    Cell inside;
    Cell around;
  };
  const Case cases[] = {
      {"menu's title bar on the shaded ground", cell('Z', 0, 7), cell(SHADE, 7, 0)},
      {"menu box's frame on the shaded ground", cell(205, 0, 7), cell(SHADE, 7, 0)},
      {"menu box's filling on the shaded ground", cell(FULL_BLOCK, 7, 7), cell(SHADE, 7, 0)},
      {"menu box's shadow beside the box", cell(FULL_BLOCK, 0, 7), cell(' ', 1, 7)},
      {"selected menu item among the others", cell('N', 7, 1), cell('K', 1, 7)},
      {"selected menu item in the box's filling", cell('N', 7, 1), cell(FULL_BLOCK, 7, 7)},
      {"highlighted list row on the working screen", cell('S', 1, 7), cell('S', 7, 1)},
      {"magenta panel on the working screen", cell(FULL_BLOCK, 5, 1), cell(' ', 7, 1)},
      {"text on the panel, on the working screen", cell('J', 7, 5), cell('J', 7, 1)},
      {"field bar on the panel", cell(FULL_BLOCK, 1, 5), cell(FULL_BLOCK, 5, 5)},
      {"field bar beside a label of the panel", cell(FULL_BLOCK, 1, 5), cell(' ', 7, 5)},
      {"field bar in the red question box", cell(FULL_BLOCK, 1, 4), cell(' ', 14, 4)},
      {"red message box on the working screen", cell(FULL_BLOCK, 4, 1), cell(' ', 7, 1)},
      {"yellow message on red, beside grey on red", cell('D', 14, 4), cell('D', 7, 4)},
      {"white hint on the panel, beside grey", cell('N', 15, 5), cell('N', 7, 5)},
      {"help box on the working screen", cell('x', 7, 5), cell('x', 7, 1)},
      {"bottom bar of the working screen", cell(' ', 0, 7), cell(' ', 7, 1)},
      {"blinking cursor mark in a field", cell('_', 23, 1), cell('_', 7, 1)},
  };
  for (const Case& c : cases) EXPECT_NE(monochromeLook(c.inside), monochromeLook(c.around)) << c.part;
}

TEST(MonochromeLookTest, TypedTextStandsOnItsFieldBarAsOnTheWorkingScreen) {
  // A field bar is a run of blue full blocks; the typed text that replaces them is grey on
  // blue. Both must take the same plain ground, or a field would show blocks of two looks.
  const MonochromeLook bar = monochromeLook(cell(FULL_BLOCK, 1, 5));
  const MonochromeLook typed = monochromeLook(cell('A', 7, 1));
  EXPECT_EQ(bar.ch, ' ');
  EXPECT_EQ(bar.reverse, typed.reverse);
  EXPECT_EQ(typed.ch, 'A');
  EXPECT_FALSE(typed.bold);
  // A box wiped in blue on blue is plain working screen again.
  EXPECT_EQ(monochromeLook(cell(FULL_BLOCK, 1, 1)), monochromeLook(cell(' ', 7, 1)));
}

TEST(MonochromeLookTest, ACharacterInTheColourOfItsGroundIsNotSeen) {
  // The frame of a box wiped in blue on blue, each of its glyphs, and text in the colour of
  // its ground: nothing in colour, so nothing here either.
  for (std::uint8_t glyph : {std::uint8_t{186}, std::uint8_t{187}, std::uint8_t{188}, std::uint8_t{200},
                             std::uint8_t{201}, std::uint8_t{205}, std::uint8_t{'D'}}) {
    SCOPED_TRACE(static_cast<int>(glyph));
    EXPECT_EQ(monochromeLook(cell(glyph, 1, 1)), monochromeLook(cell(' ', 7, 1)));
    EXPECT_EQ(monochromeLook(cell(glyph, 5, 5)), monochromeLook(cell(' ', 7, 5)));
  }
  // A bright foreground on the ground of its dark colour is seen, and so is the frame of a
  // box that stands.
  EXPECT_EQ(monochromeLook(cell(205, 9, 1)).ch, 205);
  EXPECT_EQ(monochromeLook(cell(205, 7, 1)).ch, 205);
}

}  // namespace
}  // namespace zorlog
