// The storing step: the observation just typed (or corrected) gets its list line on the
// screen and its output line, and goes into the list, whose working file is rewritten;
// every tenth new one is backed up.
#pragma once

#include "notation/estimate_draft.h"
#include "notation/observation_kind.h"
#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

// Target of storeObservation: the next free position of the list.
constexpr int NEW_OBSERVATION = 0;

// Stores the observation of the entry state (the header date, currentStar, the UT) with
// the estimate of `draft` (its texts up to currentPart and their decoded parts) at the next free
// position (NEW_OBSERVATION) or in place of the observation at list position `target`.
// A new observation is refused with a message when the list already holds 496: false,
// and nothing changes. The kind of the target position has been set by the dialog.
bool storeObservation(Session& s, EntryPieces& e, EstimateDraft& draft, int target = NEW_OBSERVATION);

// The storing step as the entry's dialogs run it. Stores the observation typed into the
// entry state and `draft` as the next of the list, with `kind`, and shows the page indicator and the
// arrow for the list it has made. Returns false when the list is full: the refusal has been
// shown and nothing was stored.
bool storeNewObservation(Session& s, EntryPieces& e, EstimateDraft& draft, ObservationKind kind);

// Stores the observation typed into the entry state and `draft` over the one at `position`, with `kind`.
void storeCorrectedObservation(Session& s, EntryPieces& e, EstimateDraft& draft, int position, ObservationKind kind);

}  // namespace zorlog
