// The date and time checks as the dialogs run them: the rule decides, a refusal is told in
// its message box, waited on and its field cleared, and the caller, told false, asks again.
#pragma once

#include "entry/observation_list.h"
#include "state/session.h"

namespace zorlog {

// Where the date being checked was typed: the header dialog's date field (by night) or the
// first field of the entry and correction dialogs (by star).
enum class DateField { HEADER_DIALOG, OBSERVATION_DIALOG };

// Checks the header date of the entry state and stores its year, month and day there;
// true when accepted.
bool checkDate(Session& s, EntryScreenState& entry, DateField field);
// Checks the UT text of the entry state and stores its hours; true when accepted, and a
// refused text is emptied.
bool checkTime(Session& s, EntryScreenState& entry);

}  // namespace zorlog
