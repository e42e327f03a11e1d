// The check message box, rows 4 to 8 and columns 40 to 78, in which the entry screen says
// why it refused what was typed: an estimate, a date or a time, a star it does not know,
// a list that is full.
#pragma once

#include <vector>

#include "common/alert.h"
#include "common/ui.h"

namespace zorlog {

enum class CheckSound { SILENT, BEEP };

// The box framed in light grey on red with `lines` in yellow, a beep when asked, then a key
// pressed after it appeared (the hot keys work meanwhile); the box is then wiped to the
// blue of the screen.
void showCheckMessage(Ui& ui, std::vector<AlertLine> lines, CheckSound sound = CheckSound::SILENT);

}  // namespace zorlog
