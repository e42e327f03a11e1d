// The frame of the comparison-star editor: the bottom of its double box and the key lines
// below it (rows 19..23).
#pragma once

#include "common/ui.h"

namespace zorlog {

// Rows 19..23 again after the help box.
void repaintStarEditor(Ui& ui);

}  // namespace zorlog
