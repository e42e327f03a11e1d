#include "entry/list_cursor.h"

#include "platform/keys.h"

namespace zorlog {

namespace {

// Whole pages: the page of list index i (from 0) is i / 13.
int pageOfIndex(int index) { return index / ROWS_PER_PAGE; }

}  // namespace

std::optional<ListKey> listKeyOfScan(int scan) {
  switch (scan) {
    case SCAN_DOWN: return ListKey::DOWN;
    case SCAN_UP: return ListKey::UP;
    case SCAN_PGUP: return ListKey::PAGE_UP;
    case SCAN_PGDN: return ListKey::PAGE_DOWN;
    case SCAN_HOME: return ListKey::HOME;
    case SCAN_END: return ListKey::END;
    default: return std::nullopt;
  }
}

bool cursorOnObservation(const EntryScreenState& entry) {
  return entry.cursorRow >= FIRST_LIST_ROW && entry.cursorRow <= LAST_LIST_ROW &&
         entry.holdsObservation(entry.currentPosition());
}

bool moveInList(EntryScreenState& entry, ListKey key) {
  const int count = entry.count();
  bool pageChanged = false;
  switch (key) {
    case ListKey::DOWN: ++entry.cursorRow; break;
    case ListKey::UP: --entry.cursorRow; break;
    case ListKey::PAGE_UP:
      if (entry.page > 0) {
        --entry.page;
        pageChanged = true;
      }
      break;
    case ListKey::PAGE_DOWN:
      if (count > 0 && pageOfIndex(count - 1) > entry.page) {
        ++entry.page;
        pageChanged = true;
      }
      break;
    case ListKey::END:
      // With a full last page this points at row 4 of the empty page behind it, which
      // the normalising turns into row 17 of the full one.
      entry.page = pageOfIndex(count);
      entry.cursorRow = count - ROWS_PER_PAGE * entry.page + FIRST_LIST_ROW - 1;
      pageChanged = true;
      break;
    case ListKey::HOME:
      entry.page = 0;
      entry.cursorRow = FIRST_LIST_ROW;
      pageChanged = true;
      break;
  }
  return normaliseCursor(entry) || pageChanged;
}

bool normaliseCursor(EntryScreenState& entry) {
  bool pageChanged = false;
  // Only a position behind the last observation counts as empty here: row 4 of page 0
  // lies before the list and stays, so that Up on the first row wraps to the page's end.
  if (entry.currentPosition() >= entry.nextFreeRow) entry.cursorRow = FIRST_LIST_ROW;
  if (entry.cursorRow < FIRST_LIST_ROW) {
    if (entry.page > 0) {
      --entry.page;
      entry.cursorRow = LAST_LIST_ROW;
      pageChanged = true;
    } else if (entry.count() < ROWS_PER_PAGE) {
      entry.cursorRow = entry.count() + FIRST_LIST_ROW - 1;
    } else {
      entry.cursorRow = LAST_LIST_ROW;
    }
  }
  if (entry.cursorRow > LAST_LIST_ROW) {
    ++entry.page;
    entry.cursorRow = FIRST_LIST_ROW;
    pageChanged = true;
  }
  return pageChanged;
}

bool settleCursorOnArrival(EntryScreenState& entry) {
  entry.cursorRow = FIRST_LIST_ROW;
  if (entry.count() == 0 || cursorOnObservation(entry)) return false;
  entry.page = pageOfIndex(entry.count() - 1);
  return true;
}

bool turnToPageOfNextObservation(EntryScreenState& entry) {
  const int page = pageOfIndex(entry.count());
  if (page <= entry.page) return false;
  entry.page = page;
  return true;
}

bool turnToPageOpenedByNextObservation(EntryScreenState& entry) {
  if (entry.count() % ROWS_PER_PAGE != 0) return false;
  entry.page = pageOfIndex(entry.count());
  return true;
}

}  // namespace zorlog
