/*
 * Redraws rows 19 to 23 of the star editor: the closing edge of its double box, a separating rule
 * and the key help, each row written over whatever stands there.
 */
#include "files/screens/star_editor_frame.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

namespace {
std::string repeated(unsigned char ch, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }
}  // namespace

void repaintStarEditor(Ui& ui) {
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  // Two sides and 71 blanks make 73 characters, so from column 3 the right side stands at column
  // 75.
  ui.writeAt(19, 3, repeated(CHAR_DOUBLE_VERTICAL, 1) + std::string(71, ' ') + repeated(CHAR_DOUBLE_VERTICAL, 1));
  ui.writeAt(20, 3,
             repeated(CHAR_DOUBLE_BOTTOM_LEFT, 1) + repeated(CHAR_DOUBLE_HORIZONTAL, 71) +
                 repeated(CHAR_DOUBLE_BOTTOM_RIGHT, 1));
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(21, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(22, 3, "ENTER - Potvrzeni   " + repeated(CHAR_ARROW_UP, 1) +
                        " - O radek vyse   Esc - Konec + moznost ulozeni");
  ui.writeAt(23, 3, "F1 - MiniHelp   F10 - KONEC (Nouze)");
}

}  // namespace zorlog
