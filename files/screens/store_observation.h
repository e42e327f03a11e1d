// The storing step: the observation just typed (or corrected) gets its list line on the
// screen and its output line, and goes into the list; every tenth new one is backed up.
#pragma once

#include "state/session.h"

namespace zorlog {

// Target of storeObservation: the next free position of the list.
constexpr int NEW_OBSERVATION = 0;

// Stores the observation of the entry state (the header date, currentStar, the UT, the
// pending estimate texts with currentPart and their decoded parts) at the next free
// position (NEW_OBSERVATION) or in place of the observation at list position `target`.
// A new observation is refused with a message when the list already holds 496: false,
// and nothing changes. The kind of the target position has been set by the dialog.
bool storeObservation(Session& s, int target = NEW_OBSERVATION);

}  // namespace zorlog
