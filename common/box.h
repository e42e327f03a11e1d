// Boxes, field bars and the field cursor mark.
#pragma once

#include "common/ui.h"

namespace zorlog {

// Code-page 437 characters the screens draw with.
constexpr unsigned char CHAR_SHADE = 177;
constexpr unsigned char CHAR_DOUBLE_VERTICAL = 186;
constexpr unsigned char CHAR_DOUBLE_TOP_RIGHT = 187;
constexpr unsigned char CHAR_DOUBLE_BOTTOM_RIGHT = 188;
constexpr unsigned char CHAR_SINGLE_HORIZONTAL = 196;
constexpr unsigned char CHAR_DOUBLE_BOTTOM_LEFT = 200;
constexpr unsigned char CHAR_DOUBLE_TOP_LEFT = 201;
constexpr unsigned char CHAR_DOUBLE_HORIZONTAL = 205;
constexpr unsigned char CHAR_FULL_BLOCK = 219;
constexpr unsigned char CHAR_LOWER_HALF_BLOCK = 220;
constexpr unsigned char CHAR_SMALL_SQUARE = 254;
constexpr unsigned char CHAR_ARROW_UP = 24;
constexpr unsigned char CHAR_ARROW_DOWN = 25;
constexpr unsigned char CHAR_ARROW_LEFT = 27;

// A double-line frame in fg/bg. The interior is filled in bg, except on a MAIN_COLOR
// background, where it is filled only when fg is MAIN_COLOR too (a frame in any colour on
// blue keeps what is inside it; a box in blue on blue wipes its rectangle). The filling is
// blanks in bg on bg; the colours are left at bg/bg.
void drawBox(Ui& ui, int top, int left, int bottom, int right, int fg, int bg);

// A rectangle of the screen that a box is drawn on, its frame included (1-based).
struct BoxArea {
  int top, left, bottom, right;
};
void drawBox(Ui& ui, const BoxArea& area, int fg, int bg);

// Paints columns col..endCol-1 of `row` solid in bg, then leaves the position at (row, col)
// and the colours fg/bg.
void clearField(Ui& ui, int row, int col, int endCol, int fg, int bg);

// The blinking "_" that marks where the next typed character goes.
void showFieldCursor(Ui& ui, int row, int col);

}  // namespace zorlog
