// The extended formats of an observation whose first estimate text was left empty:
// Argelander comparisons, a negative estimate, CCD, an own format.
#pragma once

#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// The menu of the four formats in the panel, for the new observation
// (`forCurrentObservation` false) or for the observation under the cursor (true), whose
// stored texts then pre-fill the fields. Choosing a format makes `kind` that format's at
// once; Esc in a field goes back to the menu, keeping it. A completed format leaves its
// texts in pendingEstimates (the Argelander comparisons 1..n with currentPart n, otherwise
// text 1 with currentPart 1; none for CCD), every text behind them emptied, and its
// brightness in part 1.
//
// Returns true when the observation is to be stored: a format completed, or Esc in the menu
// while the kind is CCD (whose screen only tells that the format is not settled yet, so an
// observation of that kind is complete once it is chosen). Esc in the menu with any other
// kind returns false: the caller stores nothing.
bool extendedFormatDialog(Session& s, bool forCurrentObservation, ObservationKind& kind);

}  // namespace zorlog
