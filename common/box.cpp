#include "common/box.h"

#include <string>

#include "common/colors.h"

namespace zorlog {

void drawBox(Ui& ui, int top, int left, int bottom, int right, int fg, int bg) {
  ui.setColor(fg, bg);
  const std::string edge(static_cast<size_t>(std::max(0, right - left - 1)), static_cast<char>(CHAR_DOUBLE_HORIZONTAL));
  ui.writeAt(top, left + 1, edge);
  ui.writeAt(bottom, left + 1, edge);
  const std::string side(1, static_cast<char>(CHAR_DOUBLE_VERTICAL));
  for (int r = top + 1; r <= bottom - 1; ++r) {
    ui.writeAt(r, left, side);
    ui.writeAt(r, right, side);
  }
  const auto corner = [&](int r, int c, unsigned char ch) {
    ui.writeAt(r, c, std::string(1, static_cast<char>(ch)));
  };
  corner(top, right, CHAR_DOUBLE_TOP_RIGHT);
  corner(bottom, left, CHAR_DOUBLE_BOTTOM_LEFT);
  corner(bottom, right, CHAR_DOUBLE_BOTTOM_RIGHT);
  corner(top, left, CHAR_DOUBLE_TOP_LEFT);

  if (bg == MAIN_COLOR && fg != MAIN_COLOR) return;
  // Full blocks in the fill colour on a ground of the same colour look exactly as blanks
  // there (on a terminal without colours too), and blanks cost the terminal a third of the
  // bytes: the interior is filled with blanks, the foreground set to the fill colour.
  ui.setForeground(bg);
  const std::string run(static_cast<size_t>(std::max(0, right - left - 1)), ' ');
  for (int r = top + 1; r <= bottom - 1; ++r) {
    ui.writeAt(r, left + 1, run, true);
  }
}

void drawBox(Ui& ui, const BoxArea& area, int fg, int bg) {
  drawBox(ui, area.top, area.left, area.bottom, area.right, fg, bg);
}

void clearField(Ui& ui, int row, int col, int endCol, int fg, int bg) {
  ui.moveTo(row, col);
  ui.setForeground(bg);
  ui.writeText(std::string(static_cast<size_t>(std::max(0, endCol - col)), static_cast<char>(CHAR_FULL_BLOCK)));
  ui.moveTo(row, col);
  ui.setColor(fg, bg);
}

void showFieldCursor(Ui& ui, int row, int col) {
  ui.setColor(LIGHT_GREY + BLINK, BLUE);
  ui.writeAt(row, col, "_", true);
  ui.setForeground(LIGHT_GREY);
}

}  // namespace zorlog
