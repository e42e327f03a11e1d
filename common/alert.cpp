#include "common/alert.h"

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

void showAlert(Ui& ui, const Alert& alert) {
  drawBox(ui, alert.top, alert.left, alert.bottom, alert.right, alert.frameFg, alert.bg);
  ui.setColor(alert.textFg, alert.bg);
  for (const AlertLine& line : alert.lines) ui.writeAt(line.row, line.col, line.text);
  // Before the box is seen: a key that answers it must have been pressed after it appeared.
  ui.discardTypedAhead();
  if (alert.beep) ui.beep();
  ui.waitForKey();
  if (alert.wipe) drawBox(ui, alert.top, alert.left, alert.bottom, alert.right, MAIN_COLOR, MAIN_COLOR);
}

}  // namespace zorlog
