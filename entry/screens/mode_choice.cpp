/*
 * Writes the whole line in grey first, then the key letters over it in white.
 */
#include "entry/screens/mode_choice.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

void repaintModeChoice(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(20, 2, std::string(78, static_cast<char>(CHAR_SINGLE_HORIZONTAL)));
  ui.writeAt(21, 16, "Pozorovani podle noci    Pozorovani podle hvezdy");
  ui.setColor(WHITE, MAIN_COLOR);
  // Text starting at column 16 has noci at 16 + 17 = 33.
  ui.writeAt(21, 33, "N");
  ui.writeAt(21, 58, "H");
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
}

}  // namespace zorlog
