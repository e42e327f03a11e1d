// The frame of the comparison-star editor: the bottom of its double box and the key lines
// below it (rows 19..23).
#pragma once

#include "common/ui.h"

namespace zorlog {

// The whole screen of the editor before anything is typed: the blue frame with its title,
// the magenta panel of the fields, the key lines below it and the grey message row 25.
void drawStarEditorFrame(Ui& ui);

// Rows 19..23 again after the help box.
void repaintStarEditor(Ui& ui);

}  // namespace zorlog
