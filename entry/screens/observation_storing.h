// The storing step as the entry's dialogs run it: a new observation at the end of the list,
// a corrected one in its place.
#pragma once

#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// Stores the observation typed into the entry state as the next of the list, with
// `kind`, and shows the page indicator and the arrow for the list it has made. Returns
// false when the list is full: the refusal has been shown and nothing was stored.
bool storeNewObservation(Session& s, ObservationKind kind);

// Stores the observation typed into the entry state over the one at `position`.
void storeCorrectedObservation(Session& s, int position, ObservationKind kind);

}  // namespace zorlog
