// Deleting the observation under the cursor: the list closes the gap and the cursor finds
// its place again. A rule only: the caller asks first and redraws afterwards.
#pragma once

#include "entry/observation_list.h"

namespace zorlog {

// Every observation after the cursor's moves up one position with all its fields, the
// last used position is emptied (kind STANDARD) and the count goes down by one. Then the
// cursor: when its page holds no observation any more and is not page 0, row 17 of the
// previous page; otherwise its row, or the last observation of the page when the row
// became empty. Returns false, changing nothing, when the cursor is on no observation.
bool deleteObservation(EntryScreenState& entry, ListView& view);

}  // namespace zorlog
