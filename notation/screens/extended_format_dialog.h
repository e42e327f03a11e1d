// The extended formats of an observation whose first estimate text was left empty:
// Argelander comparisons, a negative estimate, CCD, an own format.
#pragma once

#include <array>
#include <string>

#include "notation/estimate_draft.h"
#include "notation/notation_context.h"
#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// A stored observation whose correction pre-fills the fields: its estimate texts 1..5 and
// its output line, whose columns 25-29 hold the brightness an own format was stored with.
struct StoredEstimate {
  const std::array<std::string, ESTIMATE_PARTS + 1>& texts;
  const std::string& outputLine;
};

// The menu of the four formats in the panel, for the new observation (`stored` null) or
// for a stored one, whose texts then pre-fill the fields; the estimates are checked
// against the star of `context`. Choosing a format makes `kind` that format's at once; Esc
// in a field goes back to the menu, keeping it. A completed format leaves its texts in
// the draft (the Argelander comparisons 1..n with currentPart n, otherwise
// text 1 with currentPart 1; none for CCD), every text behind them emptied, and its
// brightness in part 1.
//
// Returns true when the observation is to be stored: a format completed, or Esc in the menu
// while the kind is CCD (whose screen only tells that the format is not settled yet, so an
// observation of that kind is complete once it is chosen). Esc in the menu with any other
// kind returns false: the caller stores nothing.
bool extendedFormatDialog(Session& s, EstimateDraft& draft, NotationContext& context, const StoredEstimate* stored,
                          ObservationKind& kind);

}  // namespace zorlog
