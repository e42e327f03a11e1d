// The extended formats of an observation whose first estimate text was left empty:
// Argelander comparisons, a negative estimate, CCD, an own format.
#pragma once

#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// Runs for the new observation (`forCurrentObservation` false) or for the observation
// under the cursor (true), whose kind is `kind`; sets the kind and the estimate texts.
// Returns false when the user left it with Esc: nothing is stored then. Until the dialog
// itself is built, every observation that needs it is cancelled here.
bool extendedFormatDialog(Session& s, bool forCurrentObservation, ObservationKind& kind);

}  // namespace zorlog
