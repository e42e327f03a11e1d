/*
 * Closes the gap first and then places the cursor by the new count.
 */
#include "entry/observation_deletion.h"

#include <utility>

#include "entry/list_cursor.h"

namespace zorlog {

bool deleteObservation(EntryScreenState& entry) {
  if (!cursorOnObservation(entry)) return false;
  const int last = entry.nextFreeRow - 1;
  for (int p = entry.currentPosition(); p < last; ++p) {
    entry.observations[p] = std::move(entry.observations[p + 1]);
  }
  entry.observations[last] = ObservationRecord{};
  entry.nextFreeRow = last;

  // On page 1 this is position 13 + 5 = 18; with 13 observations left nextFreeRow is 18 too, so
  // the page is empty.
  const int firstOfPage = ROWS_PER_PAGE * entry.page + FIRST_LIST_ROW;
  if (entry.page > 0 && firstOfPage >= entry.nextFreeRow) {
    --entry.page;
    entry.cursorRow = LAST_LIST_ROW;
  } else if (entry.currentPosition() >= entry.nextFreeRow && entry.count() > 0) {
    // Inverts position = 13 * page + row for the new last observation.
    entry.cursorRow = entry.nextFreeRow - 1 - ROWS_PER_PAGE * entry.page;
  }
  return true;
}

}  // namespace zorlog
