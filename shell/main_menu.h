// The title screen with its running clock, the three-item main menu, and the orderly end.
#pragma once

#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

void drawTitleScreen(Session& s);
// The clock at (row, col) and the dated day fraction at row 1, column 3.
void showDateTimeLine(Session& s, int row, int col, int fg, int bg);
// "2000-10-15.542": the date turned round, and the fraction of the day without seconds.
std::string datedDayFraction(const DateTime& now);
void runMainMenu(Session& s, DomainStates& states);
[[noreturn]] void endProgram(Session& s);

}  // namespace zorlog
