// The state each domain owns, as the shell makes it for one run (DomainStates) and as the
// entry screen receives it (EntryPieces): the current star (catalogue), the batch (entry) and
// the list's view (entry/screens), the draft of the estimate being typed (notation). The other screens
// get only their pieces by reference: the catalogue's screens the star or its catalogue,
// the estimate checks of notation the draft and its context, the fatal-error handler and
// the help the batch.
#pragma once

#include "catalogue/current_star.h"
#include "entry/observation_list.h"
#include "notation/estimate_draft.h"

namespace zorlog {

// The references the entry screen's functions receive beside the session's services.
struct EntryPieces {
  CurrentStar& star;
  EntryScreenState& entry;
  ListView& view;
  EstimateDraft& draft;
};

// The states themselves, one of each for the run.
struct DomainStates {
  DomainStates() = default;
  DomainStates(const DomainStates&) = delete;
  DomainStates& operator=(const DomainStates&) = delete;

  CurrentStar star;
  EntryScreenState entry;
  ListView view;  // the entry screen's view of the list
  EstimateDraft draft;  // the estimate of the observation being typed
  // The three as the entry screen receives them.
  EntryPieces pieces{star, entry, view, draft};
};

}  // namespace zorlog
