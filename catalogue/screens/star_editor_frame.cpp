#include "catalogue/screens/star_editor_frame.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

namespace {

std::string repeated(unsigned char ch, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }

// Rows 21..23: the line under the panel and the keys of the editor.
void drawKeyLines(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(21, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(22, 3, "ENTER - Potvrzeni   " + repeated(CHAR_ARROW_UP, 1) +
                        " - O radek vyse   Esc - Konec + moznost ulozeni");
  ui.writeAt(23, 3, "F1 - MiniHelp   F10 - KONEC (Nouze)");
}

}  // namespace

void drawStarEditorFrame(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.clearScreen();
  ui.setColor(BLACK, LIGHT_GREY);
  ui.writeAt(25, 1, std::string(SCREEN_COLUMNS, ' '));
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  drawBox(ui, 1, 1, 24, 80, LIGHT_GREY, MAIN_COLOR);   // a frame only: blue on blue keeps its inside
  drawBox(ui, 3, 3, 20, 75, LIGHT_GREY, ALERT_COLOR);  // the magenta panel of the fields
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(1, 25, "Zadani novych srovnavacich hvezd");
  drawKeyLines(ui);
}

void repaintStarEditor(Ui& ui) {
  // The lower part of the magenta panel, then the key lines.
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(19, 3, repeated(CHAR_DOUBLE_VERTICAL, 1) + std::string(71, ' ') + repeated(CHAR_DOUBLE_VERTICAL, 1));
  ui.writeAt(20, 3,
             repeated(CHAR_DOUBLE_BOTTOM_LEFT, 1) + repeated(CHAR_DOUBLE_HORIZONTAL, 71) +
                 repeated(CHAR_DOUBLE_BOTTOM_RIGHT, 1));
  drawKeyLines(ui);
}

}  // namespace zorlog
