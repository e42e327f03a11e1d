// Where the comparison-star editor shows each of the 36 entries, and the order in which its
// fields follow each other. Entries 15 ("O") and 22 ("V") are never shown.
#pragma once

namespace zorlog {

// A new star is offered entries 1..35 (up to "AD"), an existing star 1..36.
constexpr int NEW_STAR_LAST_ENTRY = 35;
constexpr int EXISTING_STAR_LAST_ENTRY = 36;

// The place of entry e: seven entries to a grid column, on rows 6, 8, ..., 18; grid columns
// at 10, 21, 32, 43, 54 and 65. The label stands at `column` (one column to the left for a
// two-letter identifier), the field bar covers column + 2 .. column + 8 and the magnitude is
// shown and typed from column + 3, at most 5 characters.
struct GridPlace {
  int row = 0;
  int column = 0;
};
GridPlace gridPlaceOfEntry(int entry);

// False for entries 15 and 22.
bool isShownEntry(int entry);

// The entry after e: e + 1, and one more when that is 15 or 22.
int entryAfter(int entry);
// Leaving a field with cursor up first goes back by two (by one from entry 1), and once
// more when that lands on 14 or 21; the step to the next field (entryAfter) then brings
// the previous shown entry, and entry 1 stays on entry 1.
int entryBackForCursorUp(int entry);
// The two steps together: the shown entry above e (entry 1 for entry 1).
int entryAbove(int entry);

}  // namespace zorlog
