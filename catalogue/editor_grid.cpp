/*
 * Maps the editor's entry numbers to screen places and steps between them; O and V keep their
 * numbers and places but are passed over.
 */
#include "catalogue/editor_grid.h"

#include "common/numbers.h"

namespace zorlog {

namespace {

constexpr int ENTRIES_PER_GRID_COLUMN = 7;
constexpr int GRID_COLUMN_WIDTH = 11;
constexpr int FIRST_GRID_COLUMN = 10;
constexpr int HIDDEN_O = 15;
constexpr int HIDDEN_V = 22;

}  // namespace

GridPlace gridPlaceOfEntry(int entry) {
  const int gridColumn = static_cast<int>(floorOf(static_cast<float>(entry - 1) / ENTRIES_PER_GRID_COLUMN));
  // Entry 16: 15 / 7 floors to grid column 2, which gives row 32 + 4 - 28 = 8 and column 22 + 10 =
  // 32.
  return {2 * entry + 4 - 2 * ENTRIES_PER_GRID_COLUMN * gridColumn,
          GRID_COLUMN_WIDTH * gridColumn + FIRST_GRID_COLUMN};
}

bool isShownEntry(int entry) { return entry != HIDDEN_O && entry != HIDDEN_V; }

int entryAfter(int entry) {
  ++entry;
  if (!isShownEntry(entry)) ++entry;
  return entry;
}

int entryBackForCursorUp(int entry) {
  // From 17 this gives 15, itself hidden, which does no harm because entryAfter then goes on to
  // 16.
  entry -= entry == 1 ? 1 : 2;
  if (entry == HIDDEN_O - 1 || entry == HIDDEN_V - 1) --entry;
  return entry;
}

int entryAbove(int entry) { return entryAfter(entryBackForCursorUp(entry)); }

}  // namespace zorlog
