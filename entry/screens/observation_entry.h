// The observation entry screen, main-menu item 1: the choice between observations by night
// and by star, the header, and the entry screen with its list and command mode, batch after
// batch until Esc on the choice returns to the menu.
#pragma once

#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

// F1 shows the help of the input in progress while this runs, and not after it.
void runObservationEntry(Session& s, EntryPieces& e);

}  // namespace zorlog
