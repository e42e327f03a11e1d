/*
 * Deletes by shifting the later records down one index, then places the cursor by the reduced
 * count.
 */
#include "entry/observation_deletion.h"

#include <utility>

#include "entry/list_cursor.h"

namespace zorlog {

bool deleteObservation(EntryScreenState& entry, ListView& view) {
  if (!cursorOnObservation(entry, view)) return false;
  const int last = entry.nextFreeRow - 1;
  for (int p = view.currentPosition(); p < last; ++p) {
    entry.observations[p] = std::move(entry.observations[p + 1]);
  }
  // Needed even when the last record is the one deleted and the loop moved nothing.
  entry.observations[last] = ObservationRecord{};
  entry.nextFreeRow = last;

  const int firstOfPage = ROWS_PER_PAGE * view.page + FIRST_LIST_ROW;
  // Deleting the 14th of 14 leaves nextFreeRow 18, equal to firstOfPage on page 1.
  if (view.page > 0 && firstOfPage >= entry.nextFreeRow) {
    --view.page;
    view.cursorRow = LAST_LIST_ROW;
  } else if (view.currentPosition() >= entry.nextFreeRow && entry.count() > 0) {
    view.cursorRow = entry.nextFreeRow - 1 - ROWS_PER_PAGE * view.page;
  }
  return true;
}

}  // namespace zorlog
