// The comparison-star editor (main-menu item 2): the user names a variable star and edits
// the magnitudes of its comparison stars, or types those of a star the catalogue does not
// hold yet, and saves them to prom.vlr. The catalogue in memory stays as it was loaded:
// the changes are used from the next start of the program.
#pragma once

#include "catalogue/current_star.h"
#include "state/session.h"

namespace zorlog {

// What the user chose at the questions after Esc.
enum class EndOfEditing { CONTINUE_EDITING, LEAVE_WITHOUT_SAVING, SAVE_CHANGES };

// One visit of the editor, from its screen to the return to the main menu.
void runComparisonStarEditor(Session& s, CurrentStar& star);

// The three questions on row 25: whether to stop editing, whether to save, and how the
// star's chart names its comparison stars. With SAVE_CHANGES `chosenMark` is MARK_NUMERIC
// or MARK_LETTERS.
EndOfEditing askEndOfEditing(Session& s, unsigned char& chosenMark);

}  // namespace zorlog
