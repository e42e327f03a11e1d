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

bool cursorOnObservation(const EntryScreenState& entry, const ListView& view) {
  return view.cursorRow >= FIRST_LIST_ROW && view.cursorRow <= LAST_LIST_ROW &&
         entry.holdsObservation(view.currentPosition());
}

bool moveInList(const EntryScreenState& entry, ListView& view, ListKey key) {
  const int count = entry.count();
  bool pageChanged = false;
  switch (key) {
    case ListKey::DOWN: ++view.cursorRow; break;
    case ListKey::UP: --view.cursorRow; break;
    case ListKey::PAGE_UP:
      if (view.page > 0) {
        --view.page;
        pageChanged = true;
      }
      break;
    case ListKey::PAGE_DOWN:
      if (count > 0 && pageOfIndex(count - 1) > view.page) {
        ++view.page;
        pageChanged = true;
      }
      break;
    case ListKey::END:
      // With a full last page this points at row 4 of the empty page behind it, which
      // the normalising turns into row 17 of the full one.
      view.page = pageOfIndex(count);
      view.cursorRow = count - ROWS_PER_PAGE * view.page + FIRST_LIST_ROW - 1;
      pageChanged = true;
      break;
    case ListKey::HOME:
      view.page = 0;
      view.cursorRow = FIRST_LIST_ROW;
      pageChanged = true;
      break;
  }
  return normaliseCursor(entry, view) || pageChanged;
}

bool normaliseCursor(const EntryScreenState& entry, ListView& view) {
  bool pageChanged = false;
  // Only a position behind the last observation counts as empty here: row 4 of page 0
  // lies before the list and stays, so that Up on the first row wraps to the page's end.
  if (view.currentPosition() >= entry.nextFreeRow) view.cursorRow = FIRST_LIST_ROW;
  if (view.cursorRow < FIRST_LIST_ROW) {
    if (view.page > 0) {
      --view.page;
      view.cursorRow = LAST_LIST_ROW;
      pageChanged = true;
    } else if (entry.count() < ROWS_PER_PAGE) {
      view.cursorRow = entry.count() + FIRST_LIST_ROW - 1;
    } else {
      view.cursorRow = LAST_LIST_ROW;
    }
  }
  if (view.cursorRow > LAST_LIST_ROW) {
    ++view.page;
    view.cursorRow = FIRST_LIST_ROW;
    pageChanged = true;
  }
  return pageChanged;
}

bool settleCursorOnArrival(const EntryScreenState& entry, ListView& view) {
  view.cursorRow = FIRST_LIST_ROW;
  if (entry.count() == 0 || cursorOnObservation(entry, view)) return false;
  view.page = pageOfIndex(entry.count() - 1);
  return true;
}

bool turnToPageOfNextObservation(const EntryScreenState& entry, ListView& view) {
  const int page = pageOfIndex(entry.count());
  if (page <= view.page) return false;
  view.page = page;
  return true;
}

bool turnToPageOpenedByNextObservation(const EntryScreenState& entry, ListView& view) {
  if (entry.count() % ROWS_PER_PAGE != 0) return false;
  view.page = pageOfIndex(entry.count());
  return true;
}

}  // namespace zorlog
