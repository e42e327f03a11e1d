// The entry screen's choice between observations by night and by star (rows 20 and 21).
#pragma once

#include "common/ui.h"

namespace zorlog {

// Rows 20 and 21 again after the help box: the rule and the two choices, their keys N and
// H in white.
void repaintModeChoice(Ui& ui);

}  // namespace zorlog
