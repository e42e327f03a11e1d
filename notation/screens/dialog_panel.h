// The panel of the entry screen, rows 10 to 16 and columns 40 to 78, in which an
// observation, its header and its extended formats are typed.
#pragma once

#include "common/ui.h"

namespace zorlog {

// The panel's frame in light grey on magenta, its inside cleared to magenta.
void drawDialogPanel(Ui& ui);
// The panel's rectangle wiped to the blue of the screen.
void eraseDialogPanel(Ui& ui);

}  // namespace zorlog
