/*
 * Paints the fixed parts of the installer's screen through the Ui it is given and keeps no state
 * of its own. drawInstallScreen clears everything, so it has to run first; the others paint over
 * its result.
 */
#include "install/install_screen.h"

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

void drawInstallScreen(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.clearScreen();
  drawBox(ui, 1, 1, 24, 80, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(1, 21, "Instalace programu ZORLOG, verze 0.5.0.");
  drawBox(ui, 5, 2, 13, 70, LIGHT_GREY, MAGENTA);
  // The bars reach one column past each side of their field.
  clearField(ui, SOURCE_ROW, 25, 65, LIGHT_GREY, MAIN_COLOR);
  clearField(ui, TARGET_ROW, 25, 65, LIGHT_GREY, MAIN_COLOR);
  clearField(ui, DATABASE_ROW, 40, 65, LIGHT_GREY, MAIN_COLOR);
}

void drawFormLabels(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAGENTA);
  ui.writeAt(SOURCE_ROW, 4, "Zdrojovy adresar:");
  ui.writeAt(TARGET_ROW, 4, "Cilovy adresar:");
  ui.writeAt(DATABASE_ROW, 4, "Podadresar pro vnitrni databazi:");
}

void drawConfirmation(Ui& ui) {
  drawBox(ui, 14, 19, 16, 57, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(ANSWER_ROW, 21, "Data v poradku (A/N)?");
}

// Its top row 16 is the bottom row of the confirmation box, so it covers that edge from column 24
// to 57 and has to be drawn after it.
void drawProgressPanel(Ui& ui) { drawBox(ui, 16, 24, 23, 77, LIGHT_GREY, MAGENTA); }

void showProgress(Ui& ui, int row, std::string_view text, int col) {
  ui.setColor(LIGHT_GREY, MAGENTA);
  ui.writeAt(row, col, text);
}

}  // namespace zorlog
