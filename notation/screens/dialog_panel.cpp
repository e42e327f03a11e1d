/*
 * Draws and wipes the same rectangle, so erasing covers the whole panel, frame included, by
 * repainting it in the screen's main colour.
 */
#include "notation/screens/dialog_panel.h"

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

namespace {
constexpr BoxArea DIALOG_PANEL{10, 40, 16, 78};
}  // namespace

void drawDialogPanel(Ui& ui) { drawBox(ui, DIALOG_PANEL, LIGHT_GREY, ALERT_COLOR); }

void eraseDialogPanel(Ui& ui) { drawBox(ui, DIALOG_PANEL, MAIN_COLOR, MAIN_COLOR); }

}  // namespace zorlog
