/*
 * Paints the title screen and runs the three-item menu on it. The menu draws its items and the
 * clock but no frame, so the title screen has to be there first. One run carries out a single
 * choice and returns, and a caller wanting the menu again must call it again; the third item does
 * not return but throws ProgramExit. The highlighted item is kept in the session's shell state.
 */
#include "shell/main_menu.h"

#include <string>

#include "catalogue/screens/comparison_star_editor.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/numbers.h"
#include "common/program_exit.h"
#include "entry/screens/observation_entry.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

constexpr int MENU_ROW = 8;  // item i stands on row 8 + i

void drawItem(Ui& ui, int item, bool highlighted) {
  if (highlighted) {
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
  } else {
    ui.setColor(MAIN_COLOR, LIGHT_GREY);
  }
  // The bar starts one column left of the item text, which stands in column 29, and runs seven
  // blanks past it.
  ui.writeAt(MENU_ROW + item, 28, " " + menuItems[static_cast<size_t>(item - 1)] + std::string(7, ' '));
}

void runMenuAction(Session& s, DomainStates& states, int item) {
  switch (item) {
    case 1:
      s.checkpoint(CP_MENU_STARTS_ENTRY);
      runObservationEntry(s, states.pieces);
      break;
    case 2:
      s.checkpoint(CP_MENU_STARTS_EDITOR);
      runComparisonStarEditor(s, states.star);
      break;
    default:
      // Throws, so the checkpoint below is reached after items 1 and 2 only.
      endProgram(s);
  }
  s.checkpoint(CP_MENU_ACTION_RETURNED);
}

}  // namespace

void drawTitleScreen(Session& s) {
  Ui& ui = s.ui;
  s.checkpoint(CP_TITLE_SCREEN);
  ui.setColor(LIGHT_GREY, BLACK);
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    ui.writeAt(r, 1, std::string(SCREEN_COLUMNS, static_cast<char>(CHAR_SHADE)));
  }
  const std::string footer = "System pro zpracovani pozorovani hvezd v programu skupiny VELORA";
  // Centred: on 80 columns the 64 characters start at (80 - 64) / 2 + 1 = 9.
  ui.writeAt(25, (SCREEN_COLUMNS - static_cast<int>(footer.size())) / 2 + 1, footer);
  ui.setColor(BLACK, LIGHT_GREY);
  ui.moveTo(1, 1);
  std::string title = "Z o r L o g   v 1.11";
  // Padded to 38 so that 25 + 38 + 17 fills all 80 columns of the top line.
  title.resize(38, ' ');
  ui.writeText(std::string(25, ' ') + title + std::string(17, ' '));
  drawBox(ui, 7, 25, 17, 55, BLACK, LIGHT_GREY);
  ui.setForeground(BLACK);
  const std::string block(1, static_cast<char>(CHAR_FULL_BLOCK));
  // The shadow of the box: two columns to its left and, below, row 18, each one row lower than the
  // box.
  for (int r = 8; r <= 18; ++r) {
    ui.writeAt(r, 23, block + block);
  }
  ui.writeAt(18, 23, std::string(31, static_cast<char>(CHAR_FULL_BLOCK)));
  ui.setColor(BLACK, LIGHT_GREY);
  ui.writeAt(7, 34, " Hlavni menu ");
  ui.setColor(LIGHT_GREY, BLACK);
}

// The date with the time as a fraction of the day: 18:00 on 10-15-2000 gives 18 / 24 = .750, so
// 2000-10-15.750. Seconds are left out, and 23:59 gives .999, so the fraction does not round up to
// a whole day.
std::string datedDayFraction(const DateTime& now) {
  const std::string date = dateText(now);  // mm-dd-yyyy
  const std::string time = timeText(now);  // hh:mm:ss
  const float hours = textToNumber(time.substr(0, 2));
  const float minutes = textToNumber(time.substr(3, 2));
  const float fraction = (hours + minutes / 60.0f) / 24.0f;
  return date.substr(6, 4) + "-" + date.substr(0, 3) + date.substr(3, 2) + formatWithMask(".###", {fraction});
}

void showDateTimeLine(Session& s, int row, int col, int fg, int bg) {
  Ui& ui = s.ui;
  // Read once, so that the time and the date belong to the same moment.
  const DateTime now = s.clock.now();
  ui.setColor(fg, bg);
  ui.writeAt(row, col, timeText(now));
  // The row and column passed in place the time alone; the date has its fixed place in the top
  // line.
  ui.writeAt(1, 3, datedDayFraction(now));
}

void runMainMenu(Session& s, DomainStates& states) {
  Ui& ui = s.ui;
  s.checkpoint(CP_MAIN_MENU);
  ShellState& shell = s.state.shell;
  shell.selectedItem = 1;
  ui.setColor(MAIN_COLOR, LIGHT_GREY);
  for (int i = 1; i <= 3; ++i) {
    ui.writeAt(MENU_ROW + i, 29, menuItems[static_cast<size_t>(i - 1)]);
  }
  drawItem(ui, shell.selectedItem, true);
  for (;;) {
    showDateTimeLine(s, 1, 70, BLACK, LIGHT_GREY);
    // Asleep until the clock shows its next second or a key comes.
    const Key key = ui.pollKeyUntilNextSecond(s.clock);
    if (key == Key::ENTER) {
      runMenuAction(s, states, shell.selectedItem);
      return;
    }
    // Also taken when the second changed without a key; going round again redraws the clock.
    if (key != Key::DOWN && key != Key::UP) continue;
    // The old item loses its bar before the selection moves, as its number is gone afterwards.
    drawItem(ui, shell.selectedItem, false);
    shell.selectedItem += key == Key::DOWN ? 1 : -1;
    // Wraps round: down from item 3 gives 1, up from item 1 gives 3.
    if (shell.selectedItem > 3) shell.selectedItem = 1;
    if (shell.selectedItem < 1) shell.selectedItem = 3;
    drawItem(ui, shell.selectedItem, true);
  }
}

void endProgram(Session& s) {
  s.ui.setColor(LIGHT_GREY, BLACK);
  s.ui.clearScreen();
  throw ProgramExit{0, false, {}};
}

}  // namespace zorlog
